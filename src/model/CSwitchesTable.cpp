/*
 * Keeps each connector's switches as rows of connector, switch name and common name, and grows or
 * shrinks a connector's rows to a wanted count. AddNewSwitch counts the connector's rows, then
 * either removes the bottom-most surplus or asks GetExtraSwitchNames for the missing ones.
 * GetExtraSwitchNames numbers new "DS" names on from the highest number the connector already has,
 * with SwitchNumber deciding which names take part. It either inserts the new rows or only returns
 * the names. FieldRules checks that a connector exists and that a switch name does not repeat.
 */
#include "model/CSwitchesTable.h"

#include <algorithm>

#include "model/CParamList.h"
#include "model/Document.h"
#include "model/modText.h"
#include "model/modValidation.h"

namespace {

// The number of a generated switch name: "DS" followed by digits only. Other names (DS alone,
// ds4, DSA, a number beyond 32 bits) take no part in the numbering.
bool SwitchNumber(const QString& name, int64_t* number) {
    // Example: "DS12" gives 12 and "DS007" gives 7, so a name with leading zeros shares its number
    // with one without them.
    if (name.size() <= 2 || !name.startsWith(QStringLiteral("DS"))) return false;
    const QString digits = name.mid(2);
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    // The explicit bound keeps numbers within 32 bits, so "DS2147483648" takes no part.
    if (!ok || value > 2147483647LL) return false;
    *number = value;
    return true;
}

}  // namespace

CSwitchesTable::CSwitchesTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Text, true, 6),
        NewFieldDef(CFieldDef::Text, true, 6),
        NewFieldDef(CFieldDef::Text, false, 6),
        NewFieldDef(0, false, 0),
    };
    FieldDefs.Share(kDefinitions);
}

bool CSwitchesTable::AddRecord_v1(int16_t iRowNumber, const QString& Connector,
                                  const QString& SwitchName, const QString& CommonName,
                                  int32_t sequenceNum, int16_t netlist) {
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    return gridarray.SetRowCells(iRowNumber, Trim(Connector), Trim(SwitchName), Trim(CommonName),
                                 sequenceNum, netlist);
}

void CSwitchesTable::AddNewSwitch(const QString& ConnectorID, int16_t numSwitches) {
    int32_t count = 0;
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        if (CellIs(gridarray.At(row, colConnector), ConnectorID)) ++count;
    }
    if (count > numSwitches) {
        // The connector keeps its first rows: the bottom-most ones go, one at a time.
        for (int32_t surplus = count - numSwitches; surplus > 0; --surplus) {
            int row = gridarray.UpperBound();
            while (row >= 1 && !CellIs(gridarray.At(row, colConnector), ConnectorID)) --row;
            // Stops once no row of the connector is left, which happens when numSwitches is
            // negative.
            if (row < 1) break;
            gridarray.RemoveRow(row);
        }
    } else if (count < numSwitches) {
        // Only the difference is made: going from 2 rows to 5 asks for 3 names. The null list
        // makes GetExtraSwitchNames insert rows.
        GetExtraSwitchNames(ConnectorID, int16_t(numSwitches - count), nullptr);
    }
}

void CSwitchesTable::GetExtraSwitchNames(const QString& Connector, int16_t numSwitches,
                                         QStringList* collNames) {
    int64_t highest = 0;
    int lastRow = 0;
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        if (!CellIs(gridarray.At(row, colConnector), Connector)) continue;
        lastRow = row;
        int64_t number = 0;
        const Variant& name = gridarray.At(row, colSwitch);
        // Null names and names outside the DS pattern are skipped; the highest number among this
        // connector's rows wins, whatever their order.
        if (!name.IsNull() && SwitchNumber(name.ToString(), &number) && number > highest) {
            highest = number;
        }
    }
    // With DS2 and DS7 present the next names are DS8, DS9 and so on; a connector with no numbered
    // names starts at DS1.
    int64_t next = highest + 1;
    // A connector with no rows gets its new rows after the table's last row.
    if (lastRow == 0) lastRow = gridarray.UpperBound();
    Document* document = OwningDocument();
    // SwitchType 3 in the document's parameters gives each switch its own common name, e.g.
    // "DS8-". Otherwise, and with no document, each new row's common is "COM".
    const bool commonPerSwitch =
        document && document->ParamList().ValEquals(QStringLiteral("SwitchType"), 3);

    // Switch numbers stay within 32 bits and the table within its 16-bit row numbers.
    int count = std::max<int>(numSwitches, 0);
    // The count is clamped so the last number stays at most 2147483647: with next at 2147483646,
    // only two names are made.
    count = int(std::min<int64_t>(count, 2147483647LL - next + 1));
    // Name-only requests return here, before the row cap and without touching the grid.
    if (collNames) {
        for (int made = 0; made < count; ++made) {
            collNames->append(QStringLiteral("DS") + QString::number(next + made));
        }
        return;
    }
    // The cap keeps the table within 32767 rows; a full table makes count 0, and nothing is
    // inserted.
    count = std::min(count, 32767 - gridarray.UpperBound());
    // The new rows go in at once, after the connector's last row.
    if (count <= 0 || !gridarray.InsertRows(lastRow + 1, count)) return;
    for (int made = 0; made < count; ++made, ++next) {
        const int row = lastRow + 1 + made;
        const QString name = QStringLiteral("DS") + QString::number(next);
        gridarray.Set(row, colConnector, Variant(Connector));
        gridarray.Set(row, colSwitch, Variant(name));
        gridarray.Set(row, colCommon,
                      Variant(commonPerSwitch ? name + QLatin1Char('-') : QStringLiteral("COM")));
        // The Sequence cell takes the switch number, e.g. 8 for DS8.
        gridarray.Set(row, colSequence, Variant(int32_t(next)));
    }
}

void CSwitchesTable::FieldRules(FieldCheck& check) {
    // The rules run only while no earlier check set a code, so a definition failure is the one
    // reported.
    if (check.code != 0) return;
    const QString value = NullToString(check.fldData);
    if (check.fld == colConnector) {
        if (NoConnectorNamed(value, check.index)) check.code = ValidationCode::NoConnector;
    } else if (check.fld == colSwitch) {
        // The same switch name twice in one connector; without a connector, in any.
        const int32_t row = EditedRow(check.optData1);
        // optData2 carries the row's connector. When it is empty or null every row is searched;
        // otherwise only that connector's rows are, so DS1 may repeat across connectors.
        const bool duplicate = check.optData2.IsEmpty() || check.optData2.IsNull()
                                   ? CountMatches(check.index, gridarray, value, colSwitch,
                                                  std::nullopt, 0, std::nullopt, 0, row) > 0
                                   : CountMatches(check.index, gridarray, value, colSwitch,
                                                  NullToString(check.optData2), colConnector,
                                                  std::nullopt, 0, row) > 0;
        if (duplicate) check.code = ValidationCode::DuplicateSwitch;
    }
}

bool CSwitchesTable::StoreRow(int16_t row, const RowCells& cells,
                              RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    return AddRecord_v1(row, cells.Text(colConnector), cells.Text(colSwitch), cells.Text(colCommon),
                        cells.Long(colSequence), cells.Integer(colNetlist));
}
