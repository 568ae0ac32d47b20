#pragma once

#include <QString>

class CNetList;
class CTable;
class SharedState;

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
    // The table is destroyed: what shows it goes now.
    virtual void TableDestroyed(CTable& table) = 0;
    // The heading shown over the table's column `col`; "" when none is shown.
    virtual QString ColumnCaption(CTable& table, int col) = 0;
    // The shared state that installed the handler is going, while its tables still exist:
    // everything kept for them goes now.
    virtual void StateClosing() = 0;
};

// The handler of the shared state open now, or nullptr.
ITableViews* InstalledTableViews();
// Installs the handler of the shared state open now (not owned; nullptr removes it).
void InstallTableViews(ITableViews* views);

// The shared state is going: its handler, when it has one, drops what it kept while the tables
// still exist (the state's destructor calls it first).
void CloseTableViews(SharedState& state);

// The heading shown over the table's column `col` ("" without a handler).
QString ColumnCaptionOf(CTable& table, int col);

// Tell the installed handler, when there is one.
void AnnounceNetlistHidden(CNetList& netlist);
void AnnounceNetlistShown(CNetList& netlist);
void AnnounceNetlistClosing(CNetList& netlist);
void AnnounceTableDestroyed(CTable& table);
