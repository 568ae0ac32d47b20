#include "editors/common/TableFormFactory.h"

#include <QHash>

#include "editors/common/TableWindowRegistry.h"
#include "model/CTable.h"
#include "platform/SessionServices.h"

namespace TableFormFactory {
namespace {
// The windows registered for the session's tables, by TableIndex.
struct Registered {
    QHash<int16_t, Creator> creators;
    QHash<int16_t, DetailCreator> detailCreators;
};
QHash<int16_t, Creator>& Creators() {
    return SessionServices::Current().Own<Registered>().creators;
}
QHash<int16_t, DetailCreator>& DetailCreators() {
    return SessionServices::Current().Own<Registered>().detailCreators;
}
}  // namespace

void Register(int16_t tableIndex, Creator creator) {
    Creators().insert(tableIndex, std::move(creator));
}

void RegisterDetail(int16_t tableIndex, DetailCreator creator) {
    DetailCreators().insert(tableIndex, std::move(creator));
}

std::unique_ptr<ITableForm> Create(CTable& table) {
    const auto found = Creators().constFind(table.TableIndex);
    if (found != Creators().constEnd() && *found) return (*found)();
    return nullptr;
}

std::unique_ptr<IDetailForm> CreateDetail(CTable& table) {
    const auto found = DetailCreators().constFind(table.TableIndex);
    if (found != DetailCreators().constEnd() && *found) return (*found)();
    return nullptr;
}

void Install() {
    // The windows made from now on follow the netlists' tabs and closing.
    TableWindowRegistry::Current();
}

void Clear() {
    Creators().clear();
    DetailCreators().clear();
}

}  // namespace TableFormFactory
