/*
 * Implements the pin table, whose rows tie a connector and pin to a wire and to the analyzer test
 * point taken from a fixture table. AddRecord_v1 writes a row and computes its test point at write
 * time; the UpdateMuxPoints overloads recompute the test points of all rows, either from the
 * current netlist's fixture or from one handed in. FieldRules holds the per-column rules that the
 * base table's field and row checks call, and EndsRowCheck lets the two duplicate-pin warnings
 * pass a row check.
 */
#include "model/CPinTable.h"

#include "model/CComponentTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CSpliceTable.h"
#include "model/CWireUses.h"
#include "model/Document.h"
#include "model/modText.h"
#include "model/modValidation.h"

namespace {

// The wire text that marks a pin with no wire; it is compared exactly, with letter case.
const QString kNone = QStringLiteral("(none)");

// The duplicate-pin findings: warnings that never end a row check.
bool IsWarning(int32_t code) {
    return code == ValidationCode::PinMultiple || code == ValidationCode::PinDouble;
}

}  // namespace

CPinTable::CPinTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Text, false, 12),
        NewFieldDef(CFieldDef::Text, false, 12),
    };
    FieldDefs.Share(kDefinitions);
}

QString CPinTable::MuxPoint(const QString& connector, const QString& pin) const {
    // Test points come from the fixture of the netlist current at this moment.
    const Document* document = OwningDocument();
    // The fixture comes from the document's current netlist, which need not be the one holding
    // this table; with no document or no fixture table found, the answer is "NONE".
    const CFixtureTable* fixture =
        LiveTable<CFixtureTable>(document ? document->CurrentNetlist().get() : nullptr);
    return fixture ? fixture->GetMuxPoint(connector, pin) : QStringLiteral("NONE");
}

bool CPinTable::AddRecord_v1(int16_t iRowNumber, QString ConnectorName, QString PinName,
                             QString WireName, int32_t sequenceNum, int16_t netlist) {
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    // Looked up with the names as given, before they are trimmed and moved into the row.
    QString point = MuxPoint(ConnectorName, PinName);
    return gridarray.SetRowCells(iRowNumber, Trim(std::move(ConnectorName)),
                                 Trim(std::move(PinName)), Trim(std::move(WireName)),
                                 std::move(point), sequenceNum, netlist);
}

void CPinTable::UpdateMuxPoints() {
    // GetMuxPoint keeps its answers indexed while the fixture stays as it is: one walk of the
    // fixture serves every pin.
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        // Every row is written here; the other overload writes only the cells that change.
        gridarray.Set(row, colTestPoint,
                      Variant(MuxPoint(NullToString(gridarray.At(row, colConnector)),
                                       NullToString(gridarray.At(row, colPin)))));
    }
}

void CPinTable::UpdateMuxPoints(const CFixtureTable* fixture) {
    // The fixture's index is built once, at the first look-up.
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        const QString point =
            fixture ? fixture->GetMuxPoint(NullToString(gridarray.At(row, colConnector)),
                                           NullToString(gridarray.At(row, colPin)))
                    : QStringLiteral("NONE");
        // Only differing cells are written, so an unchanged fixture leaves the grid untouched.
        if (NullToString(gridarray.At(row, colTestPoint)) != point) {
            // Told apart already: written without asking again.
            *gridarray.Cell(row, colTestPoint) = Variant(point);
        }
    }
}

void CPinTable::UpdateAllMuxPoints(Document& document) {
    NetlistCollection& netlists = document.Netlists();
    // Netlists are numbered from 1; empty entries and netlists whose pin table was never made are
    // skipped.
    const int count = netlists.Count();
    for (int n = 1; n <= count; ++n) {
        std::shared_ptr<CNetList>* netlist = netlists.Item(n);
        if (!netlist || !*netlist) continue;
        CPinTable* pins = LiveTable<CPinTable>(netlist->get());
        if (!pins) continue;
        // Each netlist gets the fixture it uses itself, not the document's current netlist's.
        pins->UpdateMuxPoints(CFixtureTable::UsedBy(netlist->get()));
    }
}

bool CPinTable::IsPinUnconnectedElsewhere(const QString& connector, const QString& pin, int32_t row,
                                          CellMatchIndex* index) const {
    return CountExactMatches(index, gridarray, connector, colConnector, pin, colPin, kNone, colWire,
                             row) > 0;
}

bool CPinTable::ShowsInBox(int32_t code) const { return code != ValidationCode::NoConnector; }

void CPinTable::FieldRules(FieldCheck& check) {
    // A code already set by an earlier check is kept; the rules below run only on a field with no
    // finding yet.
    if (check.code != 0) return;
    const QString value = NullToString(check.fldData);
    const int32_t row = EditedRow(check.optData1);

    if (check.fld == colConnector) {
        // A connector is only checked for existing.
        if (NoConnectorNamed(value, check.index)) check.code = ValidationCode::NoConnector;
        return;
    }

    if (check.fld == colPin) {
        const QString connector = NullToString(check.optData2);
        // A pin that another row marks unconnected cannot take a second row.
        if (IsPinUnconnectedElsewhere(connector, value, row, check.index)) {
            check.code = ValidationCode::PinUnconnectedElsewhere;
            return;
        }
        // Distinct pins of the connector (letter case ignored), the entered one counted when
        // the row is new, against its pin count.
        const std::optional<int32_t> pins = RuleMaxPins(connector, check.index);
        // Row clamped into 16 bits for CountDistinct: a new row (0 or less) gives 0, and row 40000
        // gives 32767.
        const int16_t flag = int16_t(row < 1 ? 0 : (row > 32767 ? 32767 : row));
        // No pin count for the connector counts as too many, so a pin on an unknown connector is
        // refused.
        const bool tooMany = !pins || CountDistinct(check.index, gridarray, connector, colConnector,
                                                    value, colPin, flag) > *pins;
        if (tooMany) {
            check.code = ValidationCode::TooManyPins;
            return;
        }
        // A pin listed again is only a warning: never a box for it.
        check.options = CellCheckOptions::WindowShowsRefusal;
        // Other rows with the same connector and pin, any wire: for example, pin 3 of J1 already
        // on one other row gives PinDouble, on two or more gives PinMultiple.
        const int32_t others = CountMatches(check.index, gridarray, connector, colConnector, value,
                                            colPin, std::nullopt, 0, row);
        if (others == 1) {
            check.code = ValidationCode::PinDouble;
        } else if (others >= 2) {
            check.code = ValidationCode::PinMultiple;
        }
        return;
    }

    if (check.fld == colWire) {
        const QString connector = NullToString(check.optData2);
        const QString pin = NullToString(check.optData3);
        const bool none = value == kNone;
        // A wire has two ends: its uses in other pin rows, splices and component sides.
        using Table = CWireUses::Table;
        CWireUses uses(check.index);
        const CSpliceTable* splices = RuleTable<CSpliceTable>();
        const CComponentTable* components = splices ? RuleTable<CComponentTable>() : nullptr;
        // Uses are gathered only when both the splice and the component tables are found; without
        // them the next line refuses the wire.
        if (components) {
            uses.Add(Table::Pins, gridarray, colWire, row)
                .Add(Table::Splices, splices->gridarray, CSpliceTable::colWire)
                .Add(Table::Components, components->gridarray, CComponentTable::colWire1)
                .Add(Table::Components, components->gridarray, CComponentTable::colWire2);
        }
        // "(none)" is never counted. Any other wire already at two ends among other pin rows,
        // splices and either component side is refused; for example, a wire on one other pin and
        // one splice.
        const bool usedTwice = !components || (!none && uses.Count(value) >= 2);
        if (usedTwice) {
            check.code = ValidationCode::WireUsedTwice;
            check.cause = uses.Describe(value);
            return;
        }
        // The same connector, pin and wire already on another row.
        const bool sameRow = CountMatches(check.index, gridarray, connector, colConnector, pin,
                                          colPin, value, colWire, row) > 0;
        if (sameRow) {
            check.code = ValidationCode::PinWireExists;
            return;
        }
        // Unconnecting a pin that other rows give wires.
        const bool hasWire = none &&
                             CountMatches(check.index, gridarray, connector, colConnector, pin,
                                          colPin, std::nullopt, 0, row) > 0 &&
                             !IsPinUnconnectedElsewhere(connector, pin, row, check.index);
        if (hasWire) {
            check.code = ValidationCode::PinHasWire;
            return;
        }
        // Last, a named wire must exist in the wire table.
        if (!none && NoWireNamed(value, check.index)) check.code = ValidationCode::NoWire;
    }
}

int32_t CPinTable::CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) {
    // Every column's check gets the row's connector and pin as well.
    return CheckField(column, Variant(text), check.options, check.optData1,
                      Variant(check.Text(colConnector)), Variant(check.Text(colPin)), Variant(),
                      check.index);
}

// Any nonzero code ends the row check except the two duplicate-pin warnings.
bool CPinTable::EndsRowCheck(int32_t code) const { return code != 0 && !IsWarning(code); }

bool CPinTable::StoreRow(int16_t row, const RowCells& cells,
                         RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    // The row's own test-point cell is not used: AddRecord_v1 computes it anew from the fixture.
    return AddRecord_v1(row, cells.Text(colConnector), cells.Text(colPin), cells.Text(colWire),
                        cells.Long(colSequence), cells.Integer(colNetlist));
}
