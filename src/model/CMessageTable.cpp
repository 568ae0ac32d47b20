/*
 * Stores the operator messages and two label message arrays with the same four columns. WriteRow
 * writes all three arrays. Only the main array passes through AddRecord_v1's limit, and StoreRow
 * hands it a read's refusals so that refused rows are gathered.
 */
#include "model/CMessageTable.h"

#include "model/RowLimitRefusals.h"
#include "model/modText.h"
#include "model/modValidation.h"

namespace {

bool WriteRow(RecordArray& rows, int16_t iRowNumber, int16_t ID, const QString& Message,
              int32_t sequenceNum, int16_t netlist) {
    // The netlist column is the last, so a missing row is found before any cell changes.
    if (!rows.IsValid(iRowNumber, CMessageTable::colNetlist)) return false;
    rows.Set(iRowNumber, CMessageTable::colNumber, Variant(ID));
    rows.Set(iRowNumber, CMessageTable::colMessage, Variant(Trim(Message)));
    rows.Set(iRowNumber, CMessageTable::colSequence, Variant(sequenceNum));
    rows.Set(iRowNumber, CMessageTable::colNetlist, Variant(netlist));
    return true;
}

}  // namespace

CMessageTable::CMessageTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Integer, true, 4, Variant(kLowestNumber), Variant(kHighestNumber)),
        NewFieldDef(CFieldDef::Text, true, 80, Variant(), Variant(), Variant(int16_t(2))),
    };
    // Number is a required integer from 0 to 1023, Message a required text of 80; every message
    // table shares this list.
    FieldDefs.Share(kDefinitions);
}

bool CMessageTable::AddRecord_v1(int16_t iRowNumber, int16_t ID, const QString& Message,
                                 int32_t sequenceNum, int16_t netlist,
                                 RowLimitRefusals::Gathering* refusals) {
    // Example: row 5 with number 2000 is refused with both lines; row 1100 with number 7 gets only
    // the limit line, since there the row itself is over.
    if (ID > kMaxMessages || iRowNumber > kMaxMessages) {
        // A number over the limit is no count of messages: the line under the limit says so.
        const QString cause =
            iRowNumber > kMaxMessages
                ? QString()
                : QStringLiteral(
                      "Its message number %1 is over the limit of %2. Add the message under a "
                      "number from %3 to %4, the numbers the Messages window takes.")
                      .arg(ID)
                      .arg(kMaxMessages)
                      .arg(kLowestNumber)
                      .arg(kHighestNumber);
        RowLimitRefusals::Refused(refusals, Refusals(), kKind, iRowNumber,
                                  QStringLiteral("Maximum number of messages is ") +
                                      QString::number(kMaxMessages) + u'.' +
                                      (cause.isEmpty() ? QString() : u'\n' + cause));
        return false;
    }
    return WriteRow(gridarray, iRowNumber, ID, Message, sequenceNum, netlist);
}

bool CMessageTable::AddPLabelRecord_V1(int16_t iRowNumber, int16_t ID, const QString& Message,
                                       int32_t sequenceNum, int16_t netlist) {
    // Unlike AddRecord_v1, no limit is checked: any existing row of plabelarray is written.
    return WriteRow(plabelarray, iRowNumber, ID, Message, sequenceNum, netlist);
}

bool CMessageTable::AddPLabel2Record_V1(int16_t iRowNumber, int16_t ID, const QString& Message,
                                        int32_t sequenceNum, int16_t netlist) {
    return WriteRow(plabel2array, iRowNumber, ID, Message, sequenceNum, netlist);
}

QString CMessageTable::GetMessage(int16_t iParam) const {
    // FindNumberRow answers 0 when no row holds the number, which becomes the empty text.
    const int row = FindNumberRow(gridarray, colNumber, double(iParam));
    return row == 0 ? QString() : NullToString(gridarray.At(row, colMessage));
}

void CMessageTable::Destroy() {
    CTable::Destroy();
    // Emptied after the base teardown, so the next label reader sizes them anew.
    plabelarray = RecordArray();
    plabel2array = RecordArray();
}

void CMessageTable::FieldRules(FieldCheck& check) {
    if (check.fld == colNumber) UniqueRule(check, colNumber);
}

bool CMessageTable::StoreRow(int16_t row, const RowCells& cells,
                             RowLimitRefusals::Gathering* refusals) {
    return AddRecord_v1(row, cells.Integer(colNumber), cells.Text(colMessage),
                        cells.Long(colSequence), cells.Integer(colNetlist), refusals);
}
