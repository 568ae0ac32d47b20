/*
 * Routes the Edit menu's commands to the active table window that frmMDImain reports, and does
 * nothing when there is none. Row commands pass through RunRowCommand, which first checks the
 * window's Has. Copy, Cut and Paste move either a cell's selected text or whole rows. Rows travel
 * through the shared TableWindowState::CopyBuffer, which the window's CopyLines and CutLines fill
 * and PasteLines reads, and which is set back to one empty string after each row transfer.
 */
#include "shell/MainEditCommands.h"

#include "editors/common/CopyDataText.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowState.h"
#include "platform/Clipboard.h"
#include "platform/Cp1252.h"
#include "platform/Prompter.h"
#include "platform/StorableText.h"
#include "platform/widgets/IGrid.h"
#include "shell/frmMDImain.h"
#include "shell/modTableImportCommands.h"

void MainEditCommands::RunRowCommand(TableCommand command) {
    ITableForm* form = main_.ActiveTableForm();
    if (!form || !form->Has(command)) return;
    switch (command) {
        case TableCommand::Add:
            return form->cmdAdd_Click();
        case TableCommand::Insert:
            return form->cmdInsert_Click();
        case TableCommand::Delete:
            return form->cmdDelete_Click();
        case TableCommand::SendEscape:
            // Escape is passed on only to a window whose table index is above zero; a window at
            // index zero or below ignores it.
            if (form->TableIndex() > 0) form->SendEscape();
            return;
        case TableCommand::ClearTable:
            return form->ClearTable();
        default:
            return;
    }
}

void MainEditCommands::mnuAddLine_Click() { RunRowCommand(TableCommand::Add); }
void MainEditCommands::mnuInsertLine_Click() { RunRowCommand(TableCommand::Insert); }
void MainEditCommands::mnuDeleteLine_Click() { RunRowCommand(TableCommand::Delete); }
void MainEditCommands::mnuEscape_Click() { RunRowCommand(TableCommand::SendEscape); }
void MainEditCommands::mnuClearTable_Click() { RunRowCommand(TableCommand::ClearTable); }

void MainEditCommands::CopyOrCut(bool cut) {
    TableWindowState& windows = TableWindowState::Current();
    ITableForm* form = main_.ActiveTableForm();
    IGrid* grid = form ? form->Grid() : nullptr;
    if (!grid) return;
    const QString selected = grid->SelectedText();
    // Selected cell text comes first: when there is any, only that text moves and the rows are
    // left alone; a cut clears it by replacing it with empty text.
    if (!selected.isEmpty()) {
        Clipboard::Current().SetText(selected);
        if (cut) grid->ReplaceSelectedText(QString());
        return;
    }
    // Rows never move while a row edit is open.
    if (windows.EditingInProcess || grid->SelectedRows().isEmpty()) return;
    if (!form->Has(cut ? TableCommand::CutLines : TableCommand::CopyLines)) return;
    if (cut) {
        form->CutLines();
    } else {
        form->CopyLines();
    }
    // A buffer with fewer than three entries leaves the clipboard as it was; three or more are
    // joined into one copy-data text.
    if (windows.CopyBuffer.size() >= 3) {
        Clipboard::Current().SetText(CopyDataText::Join(windows.CopyBuffer));
    }
    // Reset even when nothing reached the clipboard, so the next row command starts from the same
    // one-empty-entry state.
    windows.CopyBuffer = QStringList{QString()};
}

void MainEditCommands::mnuCopy_Click() { CopyOrCut(false); }

void MainEditCommands::mnuCut_Click() { CopyOrCut(true); }

void MainEditCommands::mnuPaste_Click() {
    TableWindowState& windows = TableWindowState::Current();
    ITableForm* form = main_.ActiveTableForm();
    IGrid* grid = form ? form->Grid() : nullptr;
    if (!grid) return;
    const std::optional<QString> text = Clipboard::Current().Text();
    if (!text) return;
    // Text that is not copy data goes into the current cell, even while a row edit is open.
    if (!CopyDataText::IsCopyData(*text)) {
        grid->ReplaceSelectedText(*text);
        return;
    }
    if (windows.EditingInProcess) return;
    // Split is given the active window's column count; when it returns nothing, the paste is
    // refused in the same way as rows from another table.
    const std::optional<QStringList> buffer = CopyDataText::Split(*text, form->CopiedColumnCount());
    // Another table's rows are refused also where the window takes no rows at all (Sequence).
    if (!buffer || CopyDataText::TableIndexOf(*buffer) != form->TableIndex()) {
        MsgBox(QStringLiteral("Invalid Data type for table selected"), MsgButtons::OKOnly,
               MsgIcon::Critical, QStringLiteral("Paste Aborted"));
    } else if (CopyDataText::CountOf(*buffer) > 0 && form->Has(TableCommand::PasteLines)) {
        // Rows from outside may hold letters no document stores: such a block goes in not at
        // all, rather than with "?" for them. Rows copied here hold none.
        if (!Cp1252::CanEncode(*text)) {
            // The window comes forward before the refusal names the letters.
            form->SetFocus();
            StorableText::Refused(*text);
        } else {
            // The window's PasteLines reads its rows from the shared buffer, so the buffer is
            // filled just before that call.
            windows.CopyBuffer = *buffer;
            form->PasteLines();
        }
    }
    // Reached on every path past the editing check, refusals included, so no pasted rows are left
    // for a later command.
    windows.CopyBuffer = QStringList{QString()};
}

void MainEditCommands::mnuImportTable_Click() {
    ImportTableCommand(main_.ActiveTableForm(), &main_);
}

void MainEditCommands::mnuCopyTable_Click() { CopyTableCommand(main_.ActiveTableForm(), &main_); }
