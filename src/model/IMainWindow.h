#pragma once

#include <QString>
#include <QStringList>

class ITableForm;

// What the data model must ask of the main window (frmMDImain) and the small shell dialogs it
// opens: the user's answers, the busy pointer and the status and debug lines. What changed in
// the document is announced instead (DocumentAnnouncer), and the window follows. The shell
// implements it and installs it with State().SetMainWindow(); until then, and in headless
// tests, HeadlessMainWindow stands in.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    // Status bar panels, counted from 1.
    virtual int PanelCount() const = 0;
    virtual void SetPanelText(int index, const QString& text) = 0;

    // Adds a line to the debug window's list (frmA.lstA).
    virtual void AddDebugLine(const QString& line) = 0;
    // MousePointer: 11 the hourglass, 0 the default.
    virtual void SetMousePointer(int pointer) = 0;

    // The active child window: whether there is one, and the table window it is (nullptr when
    // there is none or it is no table window).
    virtual bool HasActiveChild() const = 0;
    virtual ITableForm* ActiveTableForm() const = 0;
    // Unloads the active child window; false when it refused to close or there was none.
    virtual bool UnloadActiveChild() = 0;
    // The Sequence button shows its "Hide" image and is enabled.
    virtual bool IsSequenceTableDisplayed() const = 0;
    // True: hide MAIN's Sequence window, button in its Show state; false: the reverse.
    virtual void ShowHideButton(bool hide) = 0;

    // frmRenameNetlist.RenameNetlist: the new name typed, trimmed, or "" when cancelled,
    // emptied or unchanged (compared upper-cased).
    virtual QString AskRenameNetlist(const QString& presentName) = 0;
    // frmRenameNetlist.AddNetlist: the name typed, trimmed ("" when cancelled), and the
    // "Link to MAIN" option.
    virtual QString AskNewNetlist(const QString& proposal, bool& linkToMain) = 0;
    // frmDeleteNetlist: the name chosen from `names`, or "" when cancelled or closed.
    virtual QString ChooseNetlistToDelete(const QStringList& names) = 0;

    // Rebuilds the current netlist's fixture table (CFixtureTable::AutoGen) after the user
    // agreed that its rows will be lost; the wizard runs it without the question. The Fixture
    // Connections window's AutoGen button and F8 call it.
    virtual void mnuAutoGen_Click() = 0;

    // Ctrl+X, Ctrl+C or Ctrl+V (the Qt key) on a table window's grid outside its cell editor:
    // runs the Edit menu's Cut, Copy or Paste when that command is available now; false when it
    // is not, and the grid keeps the key.
    virtual bool RunClipboardKey(int key) = 0;
};
