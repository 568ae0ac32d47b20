/*
 * Keeps one window maker and one add-new dialog maker per table kind, in fixed arrays indexed by
 * TableIndex - 1. A table's window or dialog is made by finding the slot for its TableIndex. An
 * index outside 1..kCount, or an empty slot, gives nullptr.
 */
#include "editors/common/TableFormFactory.h"

#include "editors/common/IDetailForm.h"
#include "editors/common/ITableForm.h"
#include "model/CTable.h"

namespace {

// The slot of a kind in a list by TableIndex - 1; nullptr for a table of no kind.
template <class List>
auto* SlotOf(List& list, int tableIndex) {
    return tableIndex >= 1 && tableIndex <= int(list.size()) ? &list[std::size_t(tableIndex - 1)]
                                                             : nullptr;
}

}  // namespace

void TableFormFactory::Register(TableKind kind, Creator creator) {
    *SlotOf(creators_, int(kind)) = std::move(creator);
}

void TableFormFactory::RegisterDetail(TableKind kind, DetailCreator creator) {
    *SlotOf(detailCreators_, int(kind)) = std::move(creator);
}

std::unique_ptr<ITableForm> TableFormFactory::Create(CTable& table) const {
    const Creator* creator = SlotOf(creators_, table.TableIndex);
    // Both a slot and a callable in it are needed: a slot never registered, or emptied by Clear,
    // holds an empty function.
    return creator && *creator ? (*creator)() : nullptr;
}

std::unique_ptr<IDetailForm> TableFormFactory::CreateDetail(CTable& table) const {
    return HasDetail(table) ? detailCreators_[std::size_t(table.TableIndex - 1)]() : nullptr;
}

bool TableFormFactory::HasDetail(const CTable& table) const {
    const DetailCreator* creator = SlotOf(detailCreators_, table.TableIndex);
    return creator && *creator;
}

void TableFormFactory::Clear() {
    creators_.fill(nullptr);
    detailCreators_.fill(nullptr);
}
