#pragma once

#include <QList>
#include <QStringList>

#include "platform/SessionServices.h"
#include "platform/Variant.h"

// What the table windows share for the session: whether a row edit is open, whether grids fit
// their window when it is resized, the rows copied with Edit > Copy and whether the status bar
// shows the record count.
struct TableWindowState {
    static constexpr SessionLayer kSessionLayer = SessionLayer::EditorsCommon;
    bool EditingInProcess = false;  // written only by SetEditingInProcess (modEditing.h)
    bool FitGridsOnResize = false;
    bool ShowRecordCount = false;
    QStringList CopyBuffer;  // no elements at start
    // The rows last copied here: the fields they went out as and every cell of each as it was
    // (an empty cell empty, a number a number, the cells the fields leave out), row after row.
    // A paste of those same fields puts the rows back whole.
    struct CopiedRows {
        QStringList fields;
        QList<Variant> cells;
    } Copied;

    // The session's one.
    static TableWindowState& Current();
};
