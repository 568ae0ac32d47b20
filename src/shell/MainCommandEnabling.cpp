/*
 * Sets the enabled and visible states of the main window's menu items and toolbar buttons from the
 * open document, the active child window and the table windows' edit state. UpdateControls does
 * the general pass, UpdateTableMenu handles the per-table items, ApplyCommandStates applies a
 * prepared DocumentCommandState, and UpdateClipboardCommands handles Cut, Copy and Paste.
 * UpdateControls, FollowProgramFile, UpdateTableMenu and ApplyCommandStates consult GreyWhileBusy.
 * So while a row edit or the wizard runs, the controls it covers end up disabled.
 */
#include "shell/MainCommandEnabling.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QToolBar>

#include "compile/DownloadableProgram.h"
#include "editors/common/CopyDataText.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowState.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/StatusText.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "platform/Clipboard.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"
#include "platform/Variant.h"
#include "platform/widgets/IGrid.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/DocumentCommandState.h"
#include "shell/MainMenus.h"
#include "shell/SessionDocument.h"
#include "shell/frmMDImain.h"
#include "shell/frmWizard.h"
#include "shell/modTableImportCommands.h"

namespace {

// Absent actions are skipped, so a table kind without an item or a key without a button changes
// nothing.
void Enable(QAction* action, bool enabled) {
    if (action) action->setEnabled(enabled);
}

// The tables a grouped document does without.
bool HiddenWhenGrouped(TableKind kind) {
    switch (kind) {
        case TableKind::Wires:
        case TableKind::Pins:
        case TableKind::Splices:
        case TableKind::Components:
        case TableKind::TestParameters:
        case TableKind::Reversible:
            return true;
        default:
            return false;
    }
}

// The menu item and the tables-toolbar button of a table kind; none for the Sequence and the
// instruction list, which have their own commands.
struct TableEntry {
    QAction* item = nullptr;
    const char* button = nullptr;
};
// Colors, Messages, TestParameters, Switches and Reversible have a menu item only; any other kind
// gets an empty entry.
TableEntry EntryOf(const MainMenus& menus, TableKind kind) {
    switch (kind) {
        case TableKind::Groups:
            return {menus.mnuGroupTable, "Groups"};
        case TableKind::Fixture:
            return {menus.mnuFixtureTable, "Fixture"};
        case TableKind::Connectors:
            return {menus.mnuConnectorTable, "Connectors"};
        case TableKind::Colors:
            return {menus.mnuColorTable, nullptr};
        case TableKind::Wires:
            return {menus.mnuWireTable, "Wires"};
        case TableKind::Pins:
            return {menus.mnuPinsTable, "Pins"};
        case TableKind::Splices:
            return {menus.mnuSpliceTable, "Splices"};
        case TableKind::Components:
            return {menus.mnuComponentTable, "Components"};
        case TableKind::Messages:
            return {menus.mnuMessageTable, nullptr};
        case TableKind::TestParameters:
            return {menus.mnuTestParameterTable, nullptr};
        case TableKind::Switches:
            return {menus.mnuSwitchesTable, nullptr};
        case TableKind::Reversible:
            return {menus.mnuReverseTable, nullptr};
        default:
            return {};
    }
}

}  // namespace

void MainCommandEnabling::UpdateControls() {
    const Document* document = OpenState();
    MainMenus::MainButtons& b = menus_.buttons;
    // The status text is set only when record counts are shown: empty with no child, "caption: N
    // Records" for a table window, and otherwise the child's title.
    if (TableWindowState::Current().ShowRecordCount) {
        QMdiSubWindow* child = main_.CurrentChild();
        if (!child) {
            SetStatusText(SessionAnnouncer(), QString());
        } else if (ITableForm* form = main_.ActiveTableForm(); form && form->ParentTable()) {
            // The rows the window shows: a fixture linked to MAIN shows MAIN's.
            const IGrid* grid = form->Grid();
            // Uses the grid's row count when the form has a grid, and otherwise the row count of
            // the table's own array.
            const int rows = grid ? grid->RowCount() : form->ParentTable()->gridarray.RowCount();
            SetStatusText(SessionAnnouncer(), form->Caption() + QStringLiteral(": ") +
                                                  QString::number(rows) +
                                                  QStringLiteral(" Records"));
        } else {
            // A child that is no table window (the compile window) shows its caption alone.
            SetStatusText(SessionAnnouncer(), child->windowTitle());
        }
    }

    // While busy, the controls stay disabled and none of the enabling below runs.
    if (GreyWhileBusy()) return;
    menus_.mainToolbar->setEnabled(true);
    // This pass only enables Sequence and Show/Hide; it never disables them.
    if (document && document->CurrentNetlist()) {
        Enable(b.Sequence, true);
        Enable(menus_.mnuShowHide, true);
    }
    // These are enabled first in every case; the branches below may disable Download, Compile and
    // Wizard again.
    for (QAction* button : {b.New, b.Open, b.Wizard, b.Compile, b.Download}) Enable(button, true);
    for (QAction* button : menus_.tableButtons) Enable(button, true);
    for (QAction* menu : menus_.busyMenus) Enable(menu, true);

    const bool child = main_.HasActiveChild();
    for (QAction* item : {menus_.mnuClearTable, menus_.mnuAddLine, menus_.mnuInsertLine,
                          menus_.mnuDeleteLine, menus_.mnuEscape, menus_.mnuImportTable}) {
        Enable(item, child);
    }
    // Copy Table also needs CanCopyTableInto to accept the active table form.
    Enable(menus_.mnuCopyTable, child && CanCopyTableInto(main_.ActiveTableForm()));
    Enable(b.Save, document && document->DocumentModified());

    if (document) {
        Enable(b.Labels, true);
        Enable(menus_.mnuLabels, true);
        Enable(menus_.mnuAddNetlist, true);
        ITableForm* form = main_.ActiveTableForm();
        // Print needs a table window whose TableIndex is above 0.
        Enable(b.Print, form && form->TableIndex() > 0);
        // Sets Download from the program file, overriding the enabling above.
        FollowProgramFile();
    } else {
        for (QAction* item : {menus_.mnuAddNetlist, menus_.mnuDeleteNetlist,
                              menus_.mnuRenameNetlist, menus_.mnuLabels}) {
            Enable(item, false);
        }
        for (QAction* button : {b.Labels, b.Download, b.Compile, b.Print, b.Save, b.Wizard}) {
            Enable(button, false);
        }
    }
}

void MainCommandEnabling::FollowProgramFile() {
    const Document* document = OpenState();
    // A busy state keeps Download greyed, since GreyWhileBusy disables it.
    if (!document || GreyWhileBusy()) return;
    const bool program = DownloadableProgram::Offered(*document);
    Enable(menus_.buttons.Download, program);
    Enable(menus_.mnuDownload, program);
}

bool MainCommandEnabling::GreyWhileBusy() {
    // Busy means a row edit in process or the wizard running; either one greys the same buttons
    // and menus and returns true.
    if (!TableWindowState::Current().EditingInProcess && !IWizard::Running()) return false;
    MainMenus::MainButtons& b = menus_.buttons;
    for (QAction* button :
         {b.Labels, b.Sequence, b.New, b.Open, b.Save, b.Print, b.Wizard, b.Compile, b.Download}) {
        Enable(button, false);
    }
    for (QAction* button : menus_.tableButtons) Enable(button, false);
    for (QAction* menu : menus_.busyMenus) Enable(menu, false);
    return true;
}

void MainCommandEnabling::UpdateTableMenu() {
    Document* open = OpenState();
    // Needs an open document with a main and a current netlist; otherwise nothing changes.
    if (!open || !open->MainNetlist() || !open->CurrentNetlist()) return;
    Document& document = *open;
    CParamList& params = document.ParamList();
    const bool manual = document.CurrentNetlist()->netlistType == NetlistType::Manual;
    const bool onMain = document.CurrentNetlist()->netlistIndex() == 0;
    const bool switchesOn = params.ValEquals(QStringLiteral("Switches"), 1);
    const bool switchesOff = params.ValEquals(QStringLiteral("Switches"), 0);
    const bool group = params.ValIsTrue(QStringLiteral("Group"));
    // Table indexes run from 1 to the count; a missing table is skipped.
    for (int16_t k = 1; k <= document.MainNetlist()->GetTableCount(); ++k) {
        CTable* table = document.MainNetlist()->GetTable(k);
        if (!table) continue;
        bool enabled = true;
        bool visible = true;
        // A manual netlist disables and hides every table command.
        if (manual) {
            enabled = visible = false;
        } else {
            // Away from the netlist of index 0, only the tables that IsNetlistTable accepts stay.
            if (!onMain && !IsNetlistTable(table)) enabled = visible = false;
            // The Switches item follows a setting of 1 or 0 and is left as it is for other values;
            // it is set again for each table.
            if (switchesOn) Enable(menus_.mnuSwitchesTable, true);
            if (switchesOff) Enable(menus_.mnuSwitchesTable, false);
            // With Group true, Wires, Pins, Splices, Components, TestParameters and Reversible are
            // disabled and hidden.
            if (group && HiddenWhenGrouped(table->Description().kind)) enabled = visible = false;
        }
        EnableTableMenu(table->TableIndex, enabled, visible);
    }
    // Runs last, so a busy state overrides what the loop enabled.
    GreyWhileBusy();
}

void MainCommandEnabling::EnableTableMenu(int16_t index, bool enabled, bool visible) {
    const TableDescription* description = TableDescription::Of(index);
    // An unknown index or the Code kind shows a message and changes nothing.
    if (!description || description->kind == TableKind::Code) {
        MsgBox(QStringLiteral("BAD INDEX #") + QString::number(index));
        return;
    }
    const TableEntry entry = EntryOf(menus_, description->kind);
    Enable(entry.item, enabled);
    // The instruction list goes with the messages: both are MAIN's.
    if (description->kind == TableKind::Messages) Enable(menus_.mnuSequenceList, enabled);
    // Only kinds with a button touch the tables toolbar: Wires sets the "Wires" button and shows
    // or hides the "SepWires" separator along with it.
    if (entry.button) {
        const QString key = QString::fromLatin1(entry.button);
        if (QAction* button = menus_.Button(key)) {
            button->setEnabled(enabled);
            button->setVisible(visible);
        }
        if (QAction* separator = menus_.Button(QStringLiteral("Sep") + key)) {
            separator->setVisible(visible);
        }
    }
}

void MainCommandEnabling::ApplyCommandStates(const DocumentCommandState& d) {
    for (const auto& [key, enabled] : d.toolbarButtons) {
        // A nullopt entry leaves that control as it is.
        if (enabled) Enable(menus_.Button(key), *enabled);
    }
    // The tables toolbar is enabled and shown together.
    menus_.tablesToolbar->setEnabled(d.tablesToolbarShown);
    menus_.tablesToolbar->setVisible(d.tablesToolbarShown);
    for (const auto& [name, enabled] : d.menus) {
        if (enabled) Enable(menus_.Item(name), *enabled);
    }
    // The document's state (a save, say, while a row is open) never frees what the edit holds.
    GreyWhileBusy();
}

void MainCommandEnabling::UpdateClipboardCommands() {
    bool cutCopy = false;
    bool paste = false;
    ITableForm* form = OpenState() ? main_.ActiveTableForm() : nullptr;
    // Both stay false unless a document is open and the active table form has a TableIndex above 0
    // and a grid.
    if (IGrid* grid = form && form->TableIndex() > 0 ? form->Grid() : nullptr) {
        // While a row edit is open only the cell's text counts.
        cutCopy =
            !grid->SelectedText().isEmpty() ||
            (!TableWindowState::Current().EditingInProcess && !grid->SelectedRows().isEmpty());
        const std::optional<QString> text = Clipboard::Current().Text();
        // During a row edit, a "$CopyData~..." text disables Paste while plain text such as "abc"
        // keeps it enabled; an empty or missing clipboard text always disables it.
        paste = text && !text->isEmpty() &&
                !(TableWindowState::Current().EditingInProcess && CopyDataText::IsCopyData(*text));
    }
    // Menu items and toolbar buttons get the same two states.
    Enable(menus_.mnuCut, cutCopy);
    Enable(menus_.mnucopy, cutCopy);
    Enable(menus_.mnuPaste, paste);
    Enable(menus_.buttons.Cut, cutCopy);
    Enable(menus_.buttons.Copy, cutCopy);
    Enable(menus_.buttons.Paste, paste);
}

void MainCommandEnabling::mnuMorvinel_Click() {
    const bool open = OpenState() != nullptr;
    for (QAction* item : {menus_.mnuFeatureCodes, menus_.mnuNetlistInfo, menus_.mnuAssemblyOrder,
                          menus_.mnuQEXTestCompile}) {
        Enable(item, open);
    }
    // Memory Status stays enabled even with no document.
    Enable(menus_.mnuMemoryStatus, true);
}

void MainCommandEnabling::mnuNetlist_Click() {
    Document* document = OpenState();
    if (!document) return;
    // Delete needs more than one netlist; Rename is off while the tab at index 0 is current.
    Enable(menus_.mnuDeleteNetlist, document->Netlists().Count() > 1);
    Enable(menus_.mnuRenameNetlist, main_.TabStrip()->currentIndex() > 0);
}
