/*
 * Holds a netlist's reversible pin pairs as rows: a number, two connector/pin ends, a sequence and
 * a netlist. It adds this kind's cell rules to the shared table checks. StoreRow feeds cells read
 * from a file into AddRecord_v1, which writes the row. A cell check reaches FieldRules with the
 * rest of the row in optData2..4, and RowContext orders them so the edited end's own connector
 * comes first. EndRules then tests that end against other rows and against the row's opposite end.
 * CheckRecordColumn builds the same context for whole-row checks and drops the pin-table warning,
 * which ShowsInBox also keeps out of message boxes.
 */
#include "model/CReverseTable.h"

#include "model/modText.h"
#include "model/modValidation.h"

namespace {}  // namespace

// The five definitions cover columns 0 to 4 in order: the number as an Integer bounded by 1 and
// 999, then the four connector and pin texts; Sequence and Netlist get none.
CReverseTable::CReverseTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Integer, true, 3, Variant(int16_t(1)), Variant(int16_t(999))),
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2))),
    };
    FieldDefs.Share(kDefinitions);
}

bool CReverseTable::AddRecord_v1(int16_t iRowNumber, int16_t ID, const QString& Connector1,
                                 const QString& Pin1, const QString& Connector2,
                                 const QString& Pin2, int32_t sequenceNum, int16_t netlist) {
    // Testing the last column makes sure the whole row exists before any cell is written, so a
    // refused call leaves the row untouched.
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    gridarray.Set(iRowNumber, colNumber, Variant(ID));
    gridarray.Set(iRowNumber, colConnector1, Variant(Trim(Connector1)));
    gridarray.Set(iRowNumber, colPin1, Variant(Trim(Pin1)));
    gridarray.Set(iRowNumber, colConnector2, Variant(Trim(Connector2)));
    gridarray.Set(iRowNumber, colPin2, Variant(Trim(Pin2)));
    // Example: sequenceNum 42 is stored as the text "42", while the Netlist cell keeps its
    // integer.
    gridarray.Set(iRowNumber, colSequence, Variant(QString::number(sequenceNum)));
    gridarray.Set(iRowNumber, colNetlist, Variant(netlist));
    return true;
}

CReverseTable::Context CReverseTable::RowContext(int32_t fld, const QString& connector1,
                                                 const QString& pin1, const QString& connector2,
                                                 const QString& pin2) {
    // Example: for the row A,1,B,2, checking Pin 2 gives (B, A, 1), and checking Pin 1 or any
    // other column gives (A, B, 2).
    if (fld == colPin2) return Context{connector2, connector1, pin1};
    return Context{connector1, connector2, pin2};
}

bool CReverseTable::ShowsInBox(int32_t code) const {
    // Every code other than the pin-table warning answers true, including 0.
    return code != ValidationCode::PinNotInPinTable;
}

void CReverseTable::FieldRules(FieldCheck& check) {
    // A null cell is read as text so the rules below compare plain strings.
    const QString value = NullToString(check.fldData);
    switch (check.fld) {
        case colNumber:
            UniqueRule(check, colNumber);
            break;
        case colConnector1:
        case colConnector2:
            // Runs whatever the definition answered: an empty or over-long name is no
            // connector either.
            if (NoConnectorNamed(value, check.index)) check.code = ValidationCode::NoConnector;
            break;
        case colPin1:
            // Pin 1 is tested as the first end: column 1 is its connector and other rows' columns
            // 1 and 2 are searched.
            EndRules(check, value, colConnector1, colPin1);
            break;
        // Pin 2 gets no pair test of its own: the first end carries the pair rules.
        default:
            break;
    }
}

void CReverseTable::EndRules(FieldCheck& check, const QString& pin, int32_t connectorCol,
                             int32_t pinCol) {
    // optData2 is the edited end's own connector, in the order RowContext laid out.
    const QString connector = NullToString(check.optData2);
    // Another row with this connector in connectorCol and this pin in pinCol makes the end a
    // duplicate. Only that same side is searched, so A/1 held as a second end elsewhere does not
    // count. The edited row from optData1 is handed over as well.
    if (check.code == 0 && CountMatches(check.index, gridarray, connector, connectorCol, pin,
                                        pinCol, std::nullopt, 0, EditedRow(check.optData1)) > 0) {
        check.code = ValidationCode::DuplicateConnectorPin;
    }
    // An end equal to the row's other end (optData3 and optData4), e.g. A/1 paired with A/1, joins
    // a pin to itself and gets the same code. Both tests run only while no earlier rule set a
    // code.
    if (check.code == 0 && connector == NullToString(check.optData3) &&
        pin == NullToString(check.optData4)) {
        check.code = ValidationCode::DuplicateConnectorPin;
    }
}

int32_t CReverseTable::CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) {
    // The context comes from the record's current texts, so the check sees the row as edited, not
    // as stored.
    const Context context = RowContext(column, check.Text(colConnector1), check.Text(colPin1),
                                       check.Text(colConnector2), check.Text(colPin2));
    const int32_t code = CheckField(column, Variant(text), check.options, check.optData1,
                                    Variant(context.ownConnector), Variant(context.otherConnector),
                                    Variant(context.otherPin), check.index);
    // Mapping PinNotInPinTable to 0 lets a whole-row check pass a row that carries only that
    // warning.
    return code == ValidationCode::PinNotInPinTable ? 0 : code;
}

bool CReverseTable::StoreRow(int16_t row, const RowCells& cells,
                             RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    return AddRecord_v1(row, cells.Integer(colNumber), cells.Text(colConnector1),
                        cells.Text(colPin1), cells.Text(colConnector2), cells.Text(colPin2),
                        cells.Long(colSequence), cells.Integer(colNetlist));
}
