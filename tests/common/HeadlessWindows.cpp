/*
 * Sets up and tears down the headless windows. Use clears the main window's record, installs the
 * session-owned TableFormFactory with the session announcer, and resets the headless host. It then
 * registers a HeadlessTableForm for every table and an add-new dialog for the connector and wire
 * tables, and installs a report factory. Clear empties that factory and uninstalls both factories.
 */
#include "HeadlessWindows.h"

#include <gtest/gtest.h>

#include "HeadlessDetailForm.h"
#include "HeadlessMainWindow.h"
#include "HeadlessReportForm.h"
#include "HeadlessTableForm.h"
#include "HeadlessTableWindowHost.h"
#include "TestSessionDocument.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CConnectorTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "platform/SessionServices.h"
#include "reports/ReportForms.h"

namespace HeadlessWindows {
namespace {

class HeadlessReportForms final : public ReportForms {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::App;
    // Every report gets a fresh form; the table passed in is not handed to it.
    std::shared_ptr<IReportForm> Create(CTable&) override {
        return std::make_shared<HeadlessReportForm>();
    }
};

TableFormFactory& HeadlessForms() { return SessionServices::Current().Own<TableFormFactory>(); }

}  // namespace

TableFormFactory& InstalledForms() {
    TableFormFactory* forms = TableFormFactory::Installed();
    if (!forms) {
        // With nothing installed, the test fails but goes on against the session's headless
        // factory, so the caller still gets a usable reference.
        ADD_FAILURE() << "no table-window factory is installed (HeadlessWindows::Use)";
        return HeadlessForms();
    }
    return *forms;
}

void RegisterForEveryTable(std::function<std::unique_ptr<ITableForm>(int16_t tableIndex)> make) {
    TableFormFactory& forms = InstalledForms();
    for (const TableDescription& kind : TableDescription::All()) {
        const int16_t index = kind.Index();
        // The lambda captures make and the index by value, so each kind's window is made with that
        // table's own index.
        forms.Register(kind.kind, [make, index] { return make(index); });
    }
}

void Use() {
    HeadlessMainWindow::Installed().Clear();
    TableFormFactory& forms = HeadlessForms();
    InstallTableWindows(&forms, SessionAnnouncer());
    // Until a main window installs itself, the headless one holds the table windows.
    HeadlessTableWindowHost::Installed().Forget();
    RegisterForEveryTable([](int16_t) { return std::make_unique<HeadlessTableForm>(); });
    // Only these two table kinds get an add-new dialog.
    for (TableKind kind : {CConnectorTable::kKind, CWireTable::kKind}) {
        forms.RegisterDetail(kind, [] { return std::make_unique<HeadlessDetailForm>(); });
    }
    ReportForms::Install(&SessionServices::Current().Own<HeadlessReportForms>());
}

void Clear() {
    // Empties the headless factory's registrations, so a later Use registers afresh.
    HeadlessForms().Clear();
    InstallTableWindows(nullptr, SessionAnnouncer());
    ReportForms::Install(nullptr);
}

}  // namespace HeadlessWindows
