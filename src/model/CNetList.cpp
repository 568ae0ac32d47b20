#include "model/CNetList.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/TableDescription.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "model/modValidation.h"

CNetList::CNetList() { gridarray.ReDim(0, gridColumns); }

CNetList::~CNetList() { Teardown(false); }

void CNetList::DeleteFromNetlistTable(int32_t lngNetlistIndex) {
    // From the last row up: the indexes are unique, and a netlist going is mostly the last added
    // (an import put back takes thousands away, last first).
    for (int row = gridarray.RowCount(); row >= 1; --row) {
        VariantError error = VariantError::None;
        const double value = gridarray.At(row, colNetlistIndex).ToDouble(&error);
        if (error != VariantError::None || value != double(lngNetlistIndex)) continue;
        gridarray.RemoveRow(row);
        return;
    }
}

void CNetList::RenameNetlist(const QString& stOldNetlistName, const QString& stNewNetlistName) {
    const QString wanted = UTrim(stOldNetlistName);
    for (int row = 1; row <= gridarray.RowCount(); ++row) {
        if (UTrim(NullToString(gridarray.At(row, colNetlistName))) != wanted) continue;
        gridarray.Set(row, colNetlistName, Variant(stNewNetlistName));
        return;
    }
}

CTable* CNetList::GetTable(int16_t index) const {
    const TableSlotBase* slot = Slot(index);
    return slot ? slot->Get(index) : nullptr;
}

CTable* CNetList::MadeTable(int16_t index) const {
    const TableSlotBase* slot = Slot(index);
    return slot ? slot->MadeTable() : nullptr;
}

int CNetList::TableRowCount(int16_t index) const {
    const TableSlotBase* slot = Slot(index);
    return slot ? slot->RowCount() : 0;
}

std::unique_ptr<CTable> CNetList::MakeTable(int16_t index) {
    const TableDescription* description = TableDescription::Of(index);
    if (!HasTables() || !description) return nullptr;
    std::unique_ptr<CTable> table = description->make();
    // The MAIN-only tables of a variant netlist stay without owner; the variant holds them, and
    // what happens to them is told to its document.
    if (tables_ == TableSet::Main || description->perNetlist ||
        description->kind == TableKind::Code) {
        table->setNetlist(this);
    } else {
        table->SetHoldingNetlist(this);
    }
    return table;
}

QString CNetList::GetTableName(int16_t index) const {
    if (index < 1 || index > kTableCount) return QString();
    return TableDescription::Of(index)->name;
}

std::shared_ptr<CNetList> CNetList::GetNewNetlist(int16_t index) const {
    auto created = std::make_shared<CNetList>();
    created->SetNetlistIndex(index);
    created->tables_ = TableSet::Variant;
    return created;
}

void CNetList::InitMainTables() {
    ReleaseTables();
    tables_ = TableSet::Main;
}

void CNetList::ClearAllNetlistArrays() {
    for (TableKind kind :
         {TableKind::Groups, TableKind::Wires, TableKind::Pins, TableKind::Components,
          TableKind::Reversible, TableKind::Splices, TableKind::Code}) {
        CTable* table = MadeTable(int16_t(kind));
        if (table) table->ReDimGrid(0, table->gridColumns);
    }
}

int16_t CNetList::AddToNetlistTable(const QString& stNetlistName) {
    // The indexes in use are marked in one pass and kept while nothing but this function changed
    // the directory: a document adds its netlists one after another, and a rescan per add grew
    // with the square of the directory.
    if (!indexes_) indexes_ = std::make_unique<DirectoryIndexes>();
    DirectoryIndexes& indexes = *indexes_;
    if (indexes.revision == 0 || indexes.revision != gridarray.Revision()) {
        indexes.taken.assign(32768 + 1, false);
        const int rowCount = gridarray.RowCount();
        for (int row = 1; row <= rowCount; ++row) {
            VariantError error = VariantError::None;
            const double value = gridarray.At(row, colNetlistIndex).ToDouble(&error);
            if (error == VariantError::None && value >= 1 && value <= 32767 &&
                value == double(int32_t(value))) {
                indexes.taken[size_t(value)] = true;
            }
        }
        indexes.lowestFree = 1;
        indexes.revision = gridarray.Revision();
    }
    while (indexes.taken[size_t(indexes.lowestFree)]) ++indexes.lowestFree;
    const int32_t k = indexes.lowestFree;
    if (k > 32767 || gridarray.RowCount() >= 32767) return -1;
    const int16_t rows = int16_t(gridarray.RowCount() + 1);
    ReDimGrid(rows, gridColumns);
    gridarray.Set(rows, colNetlistIndex, Variant(int16_t(k)));
    gridarray.Set(rows, colNetlistName, Variant(stNetlistName));
    indexes.taken[size_t(k)] = true;
    indexes.revision = gridarray.Revision();
    return int16_t(k);
}

void CNetList::Destroy() { Teardown(document_ && document_->Announcer().TracesTeardown()); }

void CNetList::Teardown(bool trace) {
    // What shows the netlist's tables goes before them (once: a netlist torn down has none).
    if (tables_ != TableSet::Gone) AnnounceNetlistClosing(*this);

    const bool isMain = index_ == 0;
    const bool hadTables = HasTables();
    // From here on no table is made: what goes with a table finds only those already made.
    if (tables_ != TableSet::None) tables_ = TableSet::Gone;
    for (int16_t index = 1; index <= kTableCount; ++index) {
        if (!hadTables || !(isMain || IsNetlistTable(index))) continue;
        // Traced to the document it belongs to (a netlist of none has nobody to tell).
        if (trace && document_) {
            document_->Announcer().Notice(
                DocumentNotice::DebugLine(QStringLiteral("DESTROY: ") + GetTableName(index)));
        }
        if (CTable* table = MadeTable(index)) table->Destroy();
    }
    ReleaseTables();

    gridarray = RecordArray(0, gridColumns);
    document_ = nullptr;
}

void CNetList::ReleaseTables() {
    for (const TableDescription& description : TableDescription::All()) {
        const TableSlotBase& slot = description.slot(*this);
        if (slot.table_) {
            slot.table_->Destroy();
            slot.table_.reset();
        }
    }
}

bool CNetList::ReDimGrid(int16_t rows, int16_t columns) {
    if (rows < 0 || columns < 0) return false;
    if (!gridarray.ReDim(rows, columns)) return false;
    gridColumns = columns;
    return true;
}
