#include "editors/common/ITableWindowHost.h"

#include "model/SharedState.h"

namespace {

// No main window: no child, no command.
class NoHost final : public ITableWindowHost {
public:
    bool HasActiveChild() const override { return false; }
    ITableForm* ActiveTableForm() const override { return nullptr; }
    bool UnloadActiveChild() override { return false; }
    bool IsSequenceTableDisplayed() const override { return false; }
    void mnuAutoGen_Click() override {}
    bool RunClipboardKey(int) override { return false; }
};

struct InstalledHost {
    ITableWindowHost* host = nullptr;
    NoHost none;
};

}  // namespace

ITableWindowHost& ITableWindowHost::Current() {
    InstalledHost& installed = State().LayerData<InstalledHost>();
    return installed.host ? *installed.host : installed.none;
}

void ITableWindowHost::Install(ITableWindowHost* host) {
    State().LayerData<InstalledHost>().host = host;
}
