/*
 * Forwards model events to the installed ITableViews handler. Each function looks up the handler
 * at the moment of the call and does nothing when none is installed.
 */
#include "model/ITableViews.h"

void CloseTableViews() {
    if (ITableViews* views = ITableViews::Installed()) views->StateClosing();
}

QString ColumnCaptionOf(CTable& table, int col) {
    ITableViews* views = ITableViews::Installed();
    // Without a handler every column caption is empty text.
    return views ? views->ColumnCaption(table, col) : QString();
}

void AnnounceNetlistHidden(CNetList& netlist) {
    if (ITableViews* views = ITableViews::Installed()) views->NetlistHidden(netlist);
}

void AnnounceNetlistShown(CNetList& netlist) {
    if (ITableViews* views = ITableViews::Installed()) views->NetlistShown(netlist);
}

void AnnounceTableDestroyed(CTable& table) {
    if (ITableViews* views = ITableViews::Installed()) views->TableDestroyed(table);
}

void AnnounceNetlistClosing(CNetList& netlist) {
    if (ITableViews* views = ITableViews::Installed()) views->NetlistClosing(netlist);
}

void AnnounceNetlistsDestroying() {
    if (ITableViews* views = ITableViews::Installed()) views->NetlistsDestroying();
}
