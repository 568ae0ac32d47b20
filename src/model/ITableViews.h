#pragma once

#include <QString>

#include "platform/SessionServices.h"

class CNetList;
class CTable;

// What the layers above keep for the model's tables (the editor windows) follows the model
// through this seam: the model says what happens to a netlist, the handler the upper layer
// installed acts on what it keeps (ITableViews::Install). Without a handler (headless) nothing
// happens.
class ITableViews : public CurrentService<ITableViews> {
public:
    virtual ~ITableViews() = default;

    // The netlist stops being the current one, or is about to go: what shows it hides.
    virtual void NetlistHidden(CNetList& netlist) = 0;
    // The netlist became the current one.
    virtual void NetlistShown(CNetList& netlist) = 0;
    // Every netlist is about to be torn down (the document closes): what the windows keep of
    // the document (the copied rows) goes.
    virtual void NetlistsDestroying() = 0;
    // The netlist is being torn down: what shows its tables goes before them.
    virtual void NetlistClosing(CNetList& netlist) = 0;
    // The table is destroyed: what shows it goes now.
    virtual void TableDestroyed(CTable& table) = 0;
    // The heading shown over the table's column `col`; "" when none is shown.
    virtual QString ColumnCaption(CTable& table, int col) = 0;
    // The shared state is going, while its tables still exist: everything kept for them goes
    // now.
    virtual void StateClosing() = 0;
};

// The shared state is going: the installed handler, when there is one, drops what it kept while
// the tables still exist (the state's destructor calls it first).
void CloseTableViews();

// The heading shown over the table's column `col` ("" without a handler).
QString ColumnCaptionOf(CTable& table, int col);

// Tell the installed handler, when there is one.
void AnnounceNetlistHidden(CNetList& netlist);
void AnnounceNetlistShown(CNetList& netlist);
void AnnounceNetlistClosing(CNetList& netlist);
void AnnounceNetlistsDestroying();
void AnnounceTableDestroyed(CTable& table);
