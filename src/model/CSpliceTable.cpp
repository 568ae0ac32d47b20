/*
 * Holds a netlist's splice rows, each a splice number and a wire. It checks that a splice's wire
 * exists and is not already used twice across the netlist. StoreRow feeds cells read from a file
 * into AddRecord_v1, which writes a row. FieldRules checks the wire column by counting its uses in
 * the pin table, in the other splice rows and in both wire columns of the component table.
 */
#include "model/CSpliceTable.h"

#include "model/CComponentTable.h"
#include "model/CPinTable.h"
#include "model/CWireUses.h"
#include "model/modText.h"
#include "model/modValidation.h"

CSpliceTable::CSpliceTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Integer, true, 5, Variant(int16_t(1)), Variant(int16_t(30000))),
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2))),
    };
    FieldDefs.Share(kDefinitions);
}

bool CSpliceTable::AddRecord_v1(int16_t iRowNumber, int16_t SpliceNum, QString WireName,
                                int32_t sequenceNum, int16_t netlist) {
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    return gridarray.SetRowCells(iRowNumber, SpliceNum, Trim(std::move(WireName)), sequenceNum,
                                 netlist);
}

void CSpliceTable::FieldRules(FieldCheck& check) {
    if (check.fld != colWire) return;
    const QString wire = NullToString(check.fldData);

    // A wire has two ends: its uses in pins, other splice rows and component sides count.
    // This rule runs whatever the definition answered and replaces its code.
    using Table = CWireUses::Table;
    CWireUses uses(check.index);
    const CPinTable* pins = RuleTable<CPinTable>();
    // The component table is fetched only when the pin table exists, so components is non-null
    // only when both tables are there.
    const CComponentTable* components = pins ? RuleTable<CComponentTable>() : nullptr;
    if (components) {
        // The edited splice row, from optData1, is excluded. A component row can count twice, once
        // per wire column.
        uses.Add(Table::Pins, pins->gridarray, CPinTable::colWire)
            .Add(Table::Splices, gridarray, colWire, ExcludedRow(check.optData1))
            .Add(Table::Components, components->gridarray, CComponentTable::colWire1)
            .Add(Table::Components, components->gridarray, CComponentTable::colWire2);
    }
    // Without both tables the code is set for every wire. Otherwise any wire except "(none)" with
    // at least two counted uses, e.g. one pin and one component side, gets it.
    const bool usedTwice =
        !components || (wire != QStringLiteral("(none)") && uses.Count(wire) >= 2);
    if (usedTwice) {
        check.code = ValidationCode::WireUsedTwice;
        check.cause = uses.Describe(wire);
    }

    // The existence test runs only when no code is set, so a wire used twice reports that and not
    // its absence.
    if (check.code == 0 && NoWireNamed(wire, check.index)) check.code = ValidationCode::NoWire;
}

bool CSpliceTable::StoreRow(int16_t row, const RowCells& cells,
                            RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    return AddRecord_v1(row, cells.Integer(colNumber), cells.Text(colWire), cells.Long(colSequence),
                        cells.Integer(colNetlist));
}
