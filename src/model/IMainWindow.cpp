#include "model/IMainWindow.h"

namespace {
// No main window installed: nothing to show, every dialog cancelled.
class NoMainWindow final : public IMainWindow {
public:
    int PanelCount() const override { return 0; }
    void SetPanelText(int, const QString&) override {}
    void AddDebugLine(const QString&) override {}
    void ShowHideButton(bool) override {}
    QString AskRenameNetlist(const QString&) override { return QString(); }
    QString AskNewNetlist(const QString&, bool&) override { return QString(); }
    QString ChooseNetlistToDelete(const QStringList&) override { return QString(); }
};
}  // namespace

template <>
IMainWindow& CurrentService<IMainWindow>::StandIn() {
    return SessionServices::Current().Own<NoMainWindow>();
}
