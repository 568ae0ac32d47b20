#include "model/ITableViews.h"

#include <utility>

#include "model/SharedState.h"

namespace {
struct InstalledViews {
    ITableViews* views = nullptr;
};
}  // namespace

ITableViews* InstalledTableViews() { return State().LayerData<InstalledViews>().views; }

void InstallTableViews(ITableViews* views) { State().LayerData<InstalledViews>().views = views; }

void CloseTableViews(SharedState& state) {
    ITableViews* views = std::exchange(state.LayerData<InstalledViews>().views, nullptr);
    if (views) views->StateClosing();
}

QString ColumnCaptionOf(CTable& table, int col) {
    ITableViews* views = InstalledTableViews();
    return views ? views->ColumnCaption(table, col) : QString();
}

void AnnounceNetlistHidden(CNetList& netlist) {
    if (ITableViews* views = InstalledTableViews()) views->NetlistHidden(netlist);
}

void AnnounceNetlistShown(CNetList& netlist) {
    if (ITableViews* views = InstalledTableViews()) views->NetlistShown(netlist);
}

void AnnounceTableDestroyed(CTable& table) {
    if (ITableViews* views = InstalledTableViews()) views->TableDestroyed(table);
}

void AnnounceNetlistClosing(CNetList& netlist) {
    if (ITableViews* views = InstalledTableViews()) views->NetlistClosing(netlist);
}
