/*
 * Implements the protocol every table shares: building a table from its kind's description, cell
 * and row checks, grid sizing, teardown, and finding the netlist's other tables for the rules.
 * CheckField takes the column definition's code and then the subclass's FieldRules. CheckRecord
 * runs each column through CheckRecordColumn and then RecordRules. Boxes and the last cause line
 * go into a Told that is only created when first needed. changeReport_ follows gridarray from
 * construction until the destructor detaches it. Destroy marks the table destroyed, so LiveTable
 * and RuleTable stop handing it out.
 */
#include "model/CTable.h"

#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modValidation.h"

CTable::CTable(TableKind kind, int16_t columns) : description_(&TableDescription::Of(kind)) {
    gridColumns = columns;
    // This runs inside the base constructor, so CTable's own ReDimGrid is used even where a
    // subclass overrides it; the grid starts with no rows.
    ReDimGrid(0, gridColumns);
    // Made empty, which is no change; what the rows do from now on is followed.
    gridarray.AddObserver(&changeReport_);
    // These are copied from the description so generic callers can read them as plain fields.
    TableIndex = description_->Index();
    RecordIndex = description_->recordIndex;
}

CTable::~CTable() {
    // The observer is detached before Destroy, so nothing Destroy does to the grid reaches
    // changeReport_.
    gridarray.RemoveObserver(&changeReport_);
    Destroy();
}

QString CTable::CaptionOf(int tableIndex) {
    const TableDescription* description = TableDescription::Of(tableIndex);
    return description ? description->caption : QString();
}

int32_t CTable::CheckField(int32_t fld, const Variant& fldData, int16_t options,
                           const Variant& optData1, const Variant& optData2,
                           const Variant& optData3, const Variant& optData4,
                           CellMatchIndex* index) {
    // Inside CheckRecord's column loop inRecordCheck_ is set, so the boxes of earlier columns are
    // kept; a standalone call starts with an empty report. When no Told exists there is nothing to
    // clear.
    if (!inRecordCheck_ && told_) told_->refusals.Clear();
    if (!HasChecks()) return 0;
    const CFieldDef* def = FieldDef(fld);
    if (!def) return 0;

    // The code starts as the definition's own verdict on the value, checked against the owning
    // document; FieldRules may then set it, and UniqueRule only does so while it is still 0.
    FieldCheck check{fld,      fldData,  options,
                     optData1, optData2, optData3,
                     optData4, def,      def->Check(fldData, OwningDocument())};
    check.index = index;
    FieldRules(check);
    // On a refusal the cause moves into Told, and a box is told only when both ShowMessages and
    // ShowsInBox agree. On success only the stale cause is cleared, not the boxes.
    if (check.code != 0) {
        Told& told = MadeTold();
        told.cause = std::move(check.cause);
        if (ShowMessages(int32_t(check.options)) && ShowsInBox(check.code)) {
            TellValidationError(told.refusals, check.code, def, told.cause);
        }
    } else if (told_) {
        told_->cause.clear();
    }
    return check.code;
}

const QString& CTable::CheckCause() const {
    // A function-static empty string lets the returned reference stay valid when no Told exists.
    static const QString kNone;
    return told_ ? told_->cause : kNone;
}

MessageReport& CTable::Refusals() { return MadeTold().refusals; }

CTable::Told& CTable::MadeTold() {
    if (!told_) told_ = std::make_unique<Told>();
    return *told_;
}

int32_t CTable::CheckRecord(const QStringList& row, int32_t& errCol, int16_t options,
                            const Variant& optData1, const Variant& optData2,
                            CellMatchIndex* index) {
    if (told_) told_->refusals.Clear();
    if (!HasChecks()) return 0;
    // Options bit 2 skips the column loop. For example, options 2 goes straight to RecordRules,
    // and errCol is left as the caller set it.
    if ((options & 2) == 0) {
        // The columns' refusals join the row's.
        inRecordCheck_ = true;
        RecordCheck columnCheck{row, errCol, options, optData1, optData2, 0, index};
        for (int column = 0; column < row.size(); ++column) {
            const int32_t code = CheckRecordColumn(column, row.at(column), columnCheck);
            // The first column that ends the check sets errCol and returns at once, so RecordRules
            // does not run. The flag is reset first, so a later standalone CheckField clears the
            // report again.
            if (EndsRowCheck(code)) {
                inRecordCheck_ = false;
                errCol = column;
                return code;
            }
        }
        inRecordCheck_ = false;
    }
    // A fresh check with code 0; only RecordRules sets the code that is returned. Refusals()
    // creates the Told if none exists yet.
    RecordCheck check{row, errCol, options, optData1, optData2, 0, index};
    RecordRules(check);
    if (ShowMessages(int32_t(options)) && check.code != 0)
        TellValidationError(Refusals(), check.code);
    return check.code;
}

bool CTable::ReDimGrid(int16_t rows, int16_t columns) {
    if (rows < 0 || columns < 0) return false;
    if (!gridarray.ReDim(rows, columns)) return false;
    // gridColumns changes only after ReDim succeeds, so a failed resize leaves the recorded width
    // matching the grid.
    gridColumns = columns;
    return true;
}

void CTable::Destroy() {
    // What shows the table goes with it: nothing may outlive the table it shows.
    if (!destroyed_) AnnounceTableDestroyed(*this);
    netlist_ = nullptr;
    holder_ = nullptr;
    DropTableReferences();
    FieldDefs.Clear();
    // The table going is no edit of its rows: it belongs to no document by now, whose rows it
    // could mark changed.
    if (!destroyed_) gridarray = RecordArray();
    destroyed_ = true;
}

// This follows only the owning netlist; a table that is merely held answers null here, unlike
// HoldingDocument.
Document* CTable::OwningDocument() const { return netlist_ ? netlist_->OwningDocument() : nullptr; }

Document* CTable::HoldingDocument() const {
    const CNetList* holder = HoldingNetlist();
    return holder ? holder->OwningDocument() : nullptr;
}

CTable* CTable::LiveTable(const CNetList* netlist, int16_t tableIndex) {
    CTable* table = netlist ? netlist->GetTable(tableIndex) : nullptr;
    // A table that exists but is already destroyed is treated the same as a missing one.
    return table && !table->IsDestroyed() ? table : nullptr;
}

CTable* CTable::RuleTable(int16_t tableIndex) const { return LiveTable(netlist_, tableIndex); }

int32_t CTable::EditedRow(const Variant& optData1) {
    // Empty, Null and non-numeric values give -1, and so does a failed conversion; a Variant
    // holding 5 gives 5.
    if (optData1.IsEmpty() || optData1.IsNull() || !optData1.IsNumeric()) return -1;
    VariantError error = VariantError::None;
    const int32_t row = optData1.ToLong(&error);
    return error == VariantError::None ? row : -1;
}

void CTable::UniqueRule(FieldCheck& check, int32_t column) const {
    // An earlier refusal stands: the rule never replaces a nonzero code.
    if (check.code != 0) return;
    const QString value = NullToString(check.fldData);
    // A Null value is compared as a string. optData1, the edited row, is passed so that row's own
    // cell does not count, and any other match makes the value not unique.
    if (CountMatchesExcluding(check.index, gridarray, value, column, check.optData1) > 0) {
        check.code = ValidationCode::NotUnique;
    }
}

bool CTable::NoConnectorNamed(const QString& name, CellMatchIndex* index) const {
    const CConnectorTable* connectors = RuleTable<CConnectorTable>();
    // A missing or destroyed connector table answers true, so the caller's rule reports itself
    // broken instead of passing.
    return !connectors ||
           CountMatches(index, connectors->gridarray, name, CConnectorTable::colConnector) == 0;
}

bool CTable::NoWireNamed(const QString& name, CellMatchIndex* index) const {
    const CWireTable* wires = RuleTable<CWireTable>();
    return !wires || CountMatches(index, wires->gridarray, name, CWireTable::colWire) == 0;
}

std::optional<int32_t> CTable::RuleMaxPins(const QString& connector, CellMatchIndex* index) const {
    CConnectorTable* connectors = RuleTable<CConnectorTable>();
    if (!connectors) return std::nullopt;
    bool ok = true;
    const int32_t pins = connectors->GetMaxPins(connector, &ok, index);
    // A count that GetMaxPins could not read yields no value, just as a missing table does.
    if (!ok) return std::nullopt;
    return pins;
}
