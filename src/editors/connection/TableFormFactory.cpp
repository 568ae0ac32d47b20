#include "editors/connection/TableFormFactory.h"

#include <QHash>

#include "editors/connection/frmColorTable.h"
#include "editors/connection/frmSpliceTable.h"
#include "editors/connection/frmWireTable.h"
#include "model/CColorTable.h"
#include "model/CSpliceTable.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/FormFactories.h"
#include "model/HeadlessTableForm.h"

namespace TableFormFactory {
namespace {
QHash<int16_t, Creator>& Creators() {
    static QHash<int16_t, Creator> creators;
    return creators;
}
}  // namespace

void Register(int16_t tableIndex, Creator creator) {
    Creators().insert(tableIndex, std::move(creator));
}

void RegisterConnectionWindows() {
    Register(CSpliceTable::kTableIndex, [] { return std::make_unique<frmSpliceTable>(); });
    Register(CWireTable::kTableIndex, [] { return std::make_unique<frmWireTable>(); });
    Register(CColorTable::kTableIndex, [] { return std::make_unique<frmColorTable>(); });
}

std::unique_ptr<ITableForm> Create(CTable& table) {
    const auto found = Creators().constFind(table.TableIndex);
    if (found != Creators().constEnd() && *found) return (*found)();
    return std::make_unique<HeadlessTableForm>();
}

std::function<std::unique_ptr<ITableForm>(CTable&)> Install() {
    RegisterConnectionWindows();
    return FormFactories::SetTableFormFactory(&Create);
}

}  // namespace TableFormFactory
