#include "editors/common/TableFormFactory.h"

#include "editors/common/IDetailForm.h"
#include "editors/common/ITableForm.h"
#include "model/CTable.h"

void TableFormFactory::Register(int16_t tableIndex, Creator creator) {
    creators_.insert(tableIndex, std::move(creator));
}

void TableFormFactory::RegisterDetail(int16_t tableIndex, DetailCreator creator) {
    detailCreators_.insert(tableIndex, std::move(creator));
}

std::unique_ptr<ITableForm> TableFormFactory::Create(CTable& table) const {
    const auto found = creators_.constFind(table.TableIndex);
    if (found != creators_.constEnd() && *found) return (*found)();
    return nullptr;
}

std::unique_ptr<IDetailForm> TableFormFactory::CreateDetail(CTable& table) const {
    const auto found = detailCreators_.constFind(table.TableIndex);
    if (found != detailCreators_.constEnd() && *found) return (*found)();
    return nullptr;
}

void TableFormFactory::Clear() {
    creators_.clear();
    detailCreators_.clear();
}
