/*
 * Provides the main window used while none is installed: it has no panels and ignores every text,
 * debug line and button request.
 */
#include "model/IMainWindow.h"

namespace {
// No main window installed: nothing to show.
class NoMainWindow final : public IMainWindow {
public:
    int PanelCount() const override { return 0; }
    void SetPanelText(int, const QString&) override {}
    void AddDebugLine(const QString&) override {}
    void ShowHideButton(bool) override {}
};
}  // namespace

template <>
IMainWindow& CurrentService<IMainWindow>::StandIn() {
    // The object is owned by the current session's services.
    return SessionServices::Current().Own<NoMainWindow>();
}
