/*
 * Sets up the component columns, writes rows with their texts trimmed, and checks edited cells. A
 * Type must name an entry of the document's component library. A wire may join at most two places
 * among pins, splices and component sides, and only then is it looked up in the wire table.
 * FieldRules runs on the code the column's definition already set; kCheckFailed is set when the
 * owning document or a table the rule needs cannot be reached.
 */
#include "model/CComponentTable.h"

#include "model/CComponent.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/CWireUses.h"
#include "model/ComponentLookup.h"
#include "model/Document.h"
#include "model/modText.h"
#include "model/modValidation.h"

namespace {}  // namespace

CComponentTable::CComponentTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Integer, true, 3, Variant(int16_t(1)), Variant(int16_t(999))),
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Integer, false, 5, Variant(int16_t(0)), Variant(int16_t(kMaxValue))),
        NewFieldDef(CFieldDef::Integer, false, 2, Variant(int16_t(0)), Variant(int16_t(99))),
        NewFieldDef(CFieldDef::Integer, false, 2, Variant(int16_t(0)), Variant(int16_t(99))),
        NewFieldDef(CFieldDef::Integer, true, 2, Variant(int16_t(0)), Variant(int16_t(15))),
    };
    // The definitions follow column order from Type on; Value's upper limit kMaxValue keeps it
    // within the 16 bits the document saves.
    FieldDefs.Share(kDefinitions);
}

bool CComponentTable::AddRecord_v1(int16_t iRowNumber, const QString& ComponentType,
                                   int16_t ComponentNum, const QString& Wire1, const QString& Wire2,
                                   int16_t iValue, int16_t LowerTol, int16_t uppertol,
                                   const QString& stParameter, int32_t sequenceNum,
                                   int16_t netlist) {
    // The row and its last column must exist before anything is written; otherwise nothing changes
    // and the answer is false.
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    return gridarray.SetRowCells(iRowNumber, Trim(ComponentType), ComponentNum, Trim(Wire1),
                                 Trim(Wire2), iValue, LowerTol, uppertol, Trim(stParameter),
                                 sequenceNum, netlist);
}

bool CComponentTable::ComponentExists(Document& document, const QString& stComponent) {
    return FindComponent(document, stComponent) != nullptr;
}

void CComponentTable::FillComponentValueItems(Document& document, QList<ValueItem>& vItems) {
    // Cleared first, so calling again rebuilds the list instead of appending to it.
    vItems.clear();
    for (const CComponent& entry : document.ComponentLibrary()) {
        vItems.append(ValueItem{Variant(entry.ComponentName), entry.ComponentName});
    }
}

void CComponentTable::FieldRules(FieldCheck& check) {
    // A Null cell becomes text, so the library and wire look-ups compare text.
    const QString value = NullToString(check.fldData);
    // Unlike the other tables, a lookup that cannot be made is not a broken rule here: the
    // check ends and the caller learns that it failed.
    if (check.fld == colType) {
        Document* document = OwningDocument();
        // Without an owning document there is no library to ask, so the check ends unmade rather
        // than as a missing component.
        if (!document) {
            check.code = kCheckFailed;
        } else if (!ComponentExists(*document, value)) {
            check.code = ValidationCode::NoComponent;
        }
    } else if (check.fld == colWire1 || check.fld == colWire2) {
        WireRules(check, value);
    }
}

void CComponentTable::WireRules(FieldCheck& check, const QString& wire) {
    const CPinTable* pinTable = RuleTable<CPinTable>();
    // Each table is asked for only when the one before it was found, so a null componentTable
    // means at least one of the three is missing.
    const CSpliceTable* spliceTable = pinTable ? RuleTable<CSpliceTable>() : nullptr;
    const CComponentTable* componentTable = spliceTable ? RuleTable<CComponentTable>() : nullptr;
    if (!componentTable) {
        check.code = kCheckFailed;
        return;
    }
    const RecordArray& pins = pinTable->gridarray;
    const RecordArray& splices = spliceTable->gridarray;
    const RecordArray& components = componentTable->gridarray;
    // The edited cell itself is not counted; the row's other wire cell is.
    const int32_t edited = EditedRow(check.optData1);
    const bool side1 = check.fld == colWire1;
    using Table = CWireUses::Table;
    CWireUses uses(check.index);
    // The edited row is left out only for the column being edited, and -1 keeps the other column
    // whole. So when row 3's Wire1 is edited to "W5" while its Wire2 is already "W5", that Wire2
    // counts once; one pin on "W5" brings the count to 2.
    uses.Add(Table::Pins, pins, CPinTable::colWire)
        .Add(Table::Splices, splices, CSpliceTable::colWire)
        .Add(Table::Components, gridarray, colWire1, side1 ? edited : -1)
        .Add(Table::Components, components, colWire2, side1 ? -1 : edited);
    // "(none)" may appear any number of times; a count of 2 means the edited cell would be a third
    // use.
    if (wire != QStringLiteral("(none)") && uses.Count(wire) >= 2) {
        check.code = ValidationCode::WireUsedTwice;
        check.cause = uses.Describe(wire);
        return;
    }
    // A code from the definition or from an earlier rule stays, and the wire table is consulted
    // only for an otherwise valid wire.
    if (check.code != 0) return;
    const CWireTable* wires = RuleTable<CWireTable>();
    if (!wires) {
        check.code = kCheckFailed;
    } else if (CountMatches(check.index, wires->gridarray, wire, CWireTable::colWire) == 0) {
        check.code = ValidationCode::NoWire;
    }
}

bool CComponentTable::StoreRow(int16_t row, const RowCells& cells,
                               RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    // A read row's cells go to AddRecord_v1 in column order, so the same trimming and row check
    // apply to file rows.
    return AddRecord_v1(row, cells.Text(colType), cells.Integer(colNumber), cells.Text(colWire1),
                        cells.Text(colWire2), cells.Integer(colValue), cells.Integer(colLowerTol),
                        cells.Integer(colUpperTol), cells.Text(colParameter),
                        cells.Long(colSequence), cells.Integer(colNetlist));
}
