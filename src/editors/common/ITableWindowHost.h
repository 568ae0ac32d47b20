#pragma once

#include <QFlags>
#include <QString>

#include "platform/SessionServices.h"

class ITableForm;

// What changed in the table windows' own state, as their host is told: the windows' state, not
// the document's (the document's announcer tells that).
enum class TableWindowChange : unsigned {
    Editing = 0x1,       // a row edit began or ended (EditingInProcess)
    ActiveWindow = 0x2,  // another table window is the one the user works in
    RecordCount = 0x4,   // the record count shows or not (ShowRecordCount)
};
Q_DECLARE_FLAGS(TableWindowChanges, TableWindowChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(TableWindowChanges)

// What the table windows and the commands over them need of the main window that holds them
// (frmMDImain). The program's session installs its main window (ITableWindowHost::Install, in
// src/app/CProgramSession.cpp); without one there is no active child and no command runs.
class ITableWindowHost : public CurrentService<ITableWindowHost> {
public:
    virtual ~ITableWindowHost() = default;

    // The active child window: whether there is one, and the table window it is (nullptr when
    // there is none or it is no table window).
    virtual bool HasActiveChild() const = 0;
    virtual ITableForm* ActiveTableForm() const = 0;
    // Unloads the active child window; false when it refused to close or there was none.
    virtual bool UnloadActiveChild() = 0;
    // Whether the wizard runs (its Connectors window shows fewer columns): the main window asks
    // IWizard::Running() for the editors, which do not see the wizard.
    virtual bool InWizardMode() const = 0;
    // The Sequence button shows its "Hide" image and is enabled.
    virtual bool IsSequenceTableDisplayed() const = 0;
    // The windows' own state changed: the host's commands and its record count follow (once
    // the document's report of the command going on has been told).
    virtual void TableWindowsChanged(TableWindowChanges changes) = 0;

    // Ctrl+X, Ctrl+C or Ctrl+V (the Qt key) on a table window's grid outside its cell editor:
    // runs the Edit menu's Cut, Copy or Paste when that command is available now; false when it
    // is not, and the grid keeps the key.
    virtual bool RunClipboardKey(int key) = 0;

    // The Rename Netlist dialog over `presentName`: the new name typed, trimmed, or "" when
    // cancelled, emptied or unchanged (compared upper-cased).
    virtual QString AskRenameNetlist(const QString& presentName) = 0;
};

template <>
ITableWindowHost& CurrentService<ITableWindowHost>::StandIn();
