/*
 * Supplies the host used when no main window is installed: a NoHost owned by the current session.
 * It reports no active child, no wizard and no displayed sequence table, refuses every clipboard
 * key, and answers the rename dialog with an empty name as if it were cancelled.
 */
#include "editors/common/ITableWindowHost.h"

namespace {

// No main window: no child, no command.
class NoHost final : public ITableWindowHost {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::EditorsCommon;
    bool HasActiveChild() const override { return false; }
    ITableForm* ActiveTableForm() const override { return nullptr; }
    bool UnloadActiveChild() override { return false; }
    bool InWizardMode() const override { return false; }
    bool IsSequenceTableDisplayed() const override { return false; }
    void TableWindowsChanged(TableWindowChanges) override {}
    bool RunClipboardKey(int) override { return false; }
    QString AskRenameNetlist(const QString&) override { return QString(); }
};

}  // namespace

template <>
ITableWindowHost& CurrentService<ITableWindowHost>::StandIn() {
    return SessionServices::Current().Own<NoHost>();
}
