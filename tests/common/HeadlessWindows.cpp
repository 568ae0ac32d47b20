#include "HeadlessWindows.h"

#include "HeadlessDetailForm.h"
#include "HeadlessMainWindow.h"
#include "HeadlessReportForm.h"
#include "HeadlessTableForm.h"
#include "HeadlessTableWindowHost.h"
#include "editors/common/TableFormFactory.h"
#include "model/CConnectorTable.h"
#include "model/CWireTable.h"
#include "reports/modReportFrame.h"

namespace HeadlessWindows {

void RegisterForEveryTable(std::function<std::unique_ptr<ITableForm>(int16_t tableIndex)> make) {
    for (int16_t index = 1; index <= 15; ++index) {
        TableFormFactory::Register(index, [make, index] { return make(index); });
    }
}

void Use() {
    HeadlessMainWindow::Installed();
    TableFormFactory::Install();
    // Until a main window installs itself, the headless one holds the table windows.
    HeadlessTableWindowHost::Installed().Forget();
    RegisterForEveryTable([](int16_t) { return std::make_unique<HeadlessTableForm>(); });
    for (int16_t index : {CConnectorTable::kTableIndex, CWireTable::kTableIndex}) {
        TableFormFactory::RegisterDetail(index,
                                         [] { return std::make_unique<HeadlessDetailForm>(); });
    }
    SetReportFormFactory([](CTable&) { return std::make_shared<HeadlessReportForm>(); });
}

void Clear() {
    TableFormFactory::Clear();
    SetReportFormFactory(nullptr);
}

}  // namespace HeadlessWindows
