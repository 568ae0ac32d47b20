#pragma once

class CNetList;
class CTable;

// What the layers above keep for the model's tables (the editor windows) follows the model
// through this seam: the model says what happens to a netlist, the handler the upper layer
// installed acts on what it keeps. Without a handler (headless) nothing happens.
class ITableViews {
public:
    virtual ~ITableViews() = default;

    // The netlist stops being the current one, or is about to go: what shows it hides.
    virtual void NetlistHidden(CNetList& netlist) = 0;
    // The netlist became the current one.
    virtual void NetlistShown(CNetList& netlist) = 0;
    // The netlist is being torn down: what shows its tables goes before them.
    virtual void NetlistClosing(CNetList& netlist) = 0;
};

// The handler of the shared state open now, or nullptr.
ITableViews* InstalledTableViews();
// Installs the handler of the shared state open now (not owned; nullptr removes it).
void InstallTableViews(ITableViews* views);

// Tell the installed handler, when there is one.
void AnnounceNetlistHidden(CNetList& netlist);
void AnnounceNetlistShown(CNetList& netlist);
void AnnounceNetlistClosing(CNetList& netlist);
