#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class ITableForm;
struct DocumentCommandState;

// What the data model needs of the main window (frmMDImain) and the small shell dialogs it
// opens. The shell implements it and installs it with State().SetMainWindow(); until then, and
// in headless tests, HeadlessMainWindow stands in.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    // Recomputes the enabling of every command from the document and editing state and, while
    // ShowRecordCount is true, writes the record count of the active window into panel 3.
    virtual void UpdateControls() = 0;
    // Enables and shows the table commands that fit the current netlist.
    virtual void UpdateTableMenu() = 0;
    // Applies the document command states computed by UpdateDocumentState.
    virtual void ApplyDocumentState(const DocumentCommandState& state) = 0;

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

    // The netlist tab strip and the netlist menu list, which follow the state's netlists (a tab
    // and an item for each; tab 0 is always MAIN's).
    virtual int TabCount() const = 0;
    virtual QString TabCaption(int index) const = 0;  // index from 0
    virtual void SetVisibleTab(int index) = 0;
    virtual void SetCurrentTabColor(uint32_t color) = 0;
    // Unchecks every item of the netlist menu list and checks item `index`.
    virtual void CheckNetlistMenuItem(int index) = 0;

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
