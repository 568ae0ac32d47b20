/*
 * Configures the Messages editor as a tool window with a wide message column, no row buttons and
 * no new line after a delete. Message text accepts blanks and "~" as typed. Each stored row raises
 * m_messagesChanged, which the Sequence window reads and clears through IMessageWindow. A copy is
 * refused before it starts if any selected message holds "~".
 */
#include "editors/sequence/frmMessageTable.h"

#include "editors/common/TableWindowState.h"
#include "model/CMessageTable.h"
#include "model/Document.h"
#include "platform/Prompter.h"
#include "platform/widgets/TableGrid.h"

frmMessageTable::frmMessageTable() : TableEditorWindow(Describe()) {}

TableEditorDescription frmMessageTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CMessageTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmMessageTable");
    GridColumn message{h.Shown(CMessageTable::colMessage), CMessageTable::colMessage};
    message.width = 6000;  // room for an operator's sentence, not a word of it
    d.columns = {
        {h.Shown(CMessageTable::colNumber), CMessageTable::colNumber},
        message,
        {h.Shown(CMessageTable::colSequence), CMessageTable::colSequence, false},
        {h.Shown(CMessageTable::colNetlist), CMessageTable::colNetlist, false},
    };
    d.deleteManyPrompt = QStringLiteral("Delete Message Records?");
    d.deleteOnePrompt = QStringLiteral("Delete Message Record?");
    d.clearPrompt = QStringLiteral("Clear Message Table?");
    d.copiedColumns = kind.CopiedColumns();
    // A row cannot be stored without message text; the number is not in this list.
    d.requiredColumns = {CMessageTable::colMessage};
    // Refusals from the cell check are shown by the check itself.
    d.cellCheckOptions = CellCheckOptions::CheckShowsRefusal;
    d.rowButtons = false;
    d.toolWindow = true;
    d.addNewAfterDeleteLines = false;
    return d;
}

KeyDecision frmMessageTable::KeyPress(int16_t key) {
    // Messages reach the operator as typed: blanks and "~" go in unchanged.
    if (Grid()->Col() == CMessageTable::colMessage && (key == ' ' || key == '~')) {
        // These two keys skip the base handler so they are not filtered out of the message text.
        return KeyDecision::Pass(key);
    }
    return TableEditorWindow::KeyPress(key);
}

void frmMessageTable::AfterUpdate() {
    TableEditorWindow::AfterUpdate();
    // Set after the base has stored the row, so the flag reflects a completed row.
    m_messagesChanged = true;
}

void frmMessageTable::CopyLines() {
    // "~" separates the copied values on the clipboard: such a text cannot cross it whole.
    if (const CTable* table = ParentTable()) {
        for (int row : Grid()->SelBookmarks()) {
            const QString text =
                GridModel::VariantText(table->gridarray.At(row, CMessageTable::colMessage));
            // Only the Message column is examined; a "~" in any other column does not stop the
            // copy.
            if (!text.contains(QLatin1Char('~'))) continue;
            // The buffer is emptied so an earlier copy cannot be pasted as if this one had
            // succeeded.
            TableWindowState::Current().CopyBuffer.clear();
            MsgBox(QStringLiteral("Message %1 holds \"~\", which cannot be copied. Change the "
                                  "message or leave its row out of the selection.")
                       .arg(GridModel::VariantText(
                           table->gridarray.At(row, CMessageTable::colNumber))),
                   MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Copy"));
            return;
        }
    }
    TableEditorWindow::CopyLines();
}
