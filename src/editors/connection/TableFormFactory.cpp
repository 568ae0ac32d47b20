/*
 * Keeps two maps from TableIndex to a creator, one for table windows and one for add-new dialogs,
 * and makes forms from them. A table without a usable creator gets a headless form. Install fills
 * the maps with the connection windows and hooks Create and CreateDetail into FormFactories, so
 * table windows and add-new dialogs are made here. A window must be registered before its table's
 * form is created, or that table gets a headless one.
 */
#include "editors/connection/TableFormFactory.h"

#include <QHash>

#include "editors/connection/frmColorTable.h"
#include "editors/connection/frmConnectorDetail.h"
#include "editors/connection/frmConnectorTable.h"
#include "editors/connection/frmFixtureTable.h"
#include "editors/connection/frmGroupTable.h"
#include "editors/connection/frmPinTable.h"
#include "editors/connection/frmSpliceTable.h"
#include "editors/connection/frmSwitchTable.h"
#include "editors/connection/frmWireDetail.h"
#include "editors/connection/frmWireTable.h"
#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/FormFactories.h"
#include "model/HeadlessDetailForm.h"
#include "model/HeadlessTableForm.h"
#include "model/SharedState.h"

namespace TableFormFactory {
namespace {
// The windows registered for the session's tables, by TableIndex.
struct Registered {
    // insert replaces any earlier creator under the same index.
    QHash<int16_t, Creator> creators;
    QHash<int16_t, DetailCreator> detailCreators;
};
// The maps are held in State().LayerData<Registered>() rather than in statics of this file.
QHash<int16_t, Creator>& Creators() { return State().LayerData<Registered>().creators; }
QHash<int16_t, DetailCreator>& DetailCreators() {
    return State().LayerData<Registered>().detailCreators;
}
}  // namespace

// Registering the same index again replaces the earlier creator.
void Register(int16_t tableIndex, Creator creator) {
    Creators().insert(tableIndex, std::move(creator));
}

void RegisterDetail(int16_t tableIndex, DetailCreator creator) {
    DetailCreators().insert(tableIndex, std::move(creator));
}

void RegisterConnectionWindows() {
    Register(CSpliceTable::kTableIndex, [] { return std::make_unique<frmSpliceTable>(); });
    Register(CWireTable::kTableIndex, [] { return std::make_unique<frmWireTable>(); });
    Register(CColorTable::kTableIndex, [] { return std::make_unique<frmColorTable>(); });
    Register(CConnectorTable::kTableIndex, [] { return std::make_unique<frmConnectorTable>(); });
    Register(CSwitchesTable::kTableIndex, [] { return std::make_unique<frmSwitchTable>(); });
    RegisterDetail(CConnectorTable::kTableIndex,
                   [] { return std::make_unique<frmConnectorDetail>(); });
    Register(CPinTable::kTableIndex, [] { return std::make_unique<frmPinTable>(); });
    RegisterDetail(CWireTable::kTableIndex, [] { return std::make_unique<frmWireDetail>(); });
    Register(CFixtureTable::kTableIndex, [] { return std::make_unique<frmFixtureTable>(); });
    Register(CGroupTable::kTableIndex, [] { return std::make_unique<frmGroupTable>(); });
}

std::unique_ptr<ITableForm> Create(CTable& table) {
    const auto found = Creators().constFind(table.TableIndex);
    // An empty std::function counts as unregistered and is not called.
    if (found != Creators().constEnd() && *found) return (*found)();
    // Never nullptr: a TableIndex with no entry gets a HeadlessTableForm.
    return std::make_unique<HeadlessTableForm>();
}

std::unique_ptr<IDetailForm> CreateDetail(CTable& table) {
    const auto found = DetailCreators().constFind(table.TableIndex);
    if (found != DetailCreators().constEnd() && *found) return (*found)();
    return std::make_unique<HeadlessDetailForm>();
}

// The detail factory is set first. Only the previous table-form factory is answered; the previous
// detail factory is not kept. Calling Install again re-registers the same creators over the old
// ones.
std::function<std::unique_ptr<ITableForm>(CTable&)> Install() {
    RegisterConnectionWindows();
    FormFactories::SetDetailFormFactory(&CreateDetail);
    return FormFactories::SetTableFormFactory(&Create);
}

}  // namespace TableFormFactory
