#include "model/ITableViews.h"

#include "model/SharedState.h"

namespace {
struct InstalledViews {
    ITableViews* views = nullptr;
};
}  // namespace

ITableViews* InstalledTableViews() { return State().LayerData<InstalledViews>().views; }

void InstallTableViews(ITableViews* views) { State().LayerData<InstalledViews>().views = views; }

void AnnounceNetlistHidden(CNetList& netlist) {
    if (ITableViews* views = InstalledTableViews()) views->NetlistHidden(netlist);
}

void AnnounceNetlistShown(CNetList& netlist) {
    if (ITableViews* views = InstalledTableViews()) views->NetlistShown(netlist);
}

void AnnounceNetlistClosing(CNetList& netlist) {
    if (ITableViews* views = InstalledTableViews()) views->NetlistClosing(netlist);
}
