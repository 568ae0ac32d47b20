/*
 * Implements the commands that act on all of the main window's table windows: closing every child
 * window, settling rows still being typed, and finding or showing MAIN's Sequence window.
 * UnloadAllChildForms and ShowSequenceWindow both find that window through MainSequenceWindow,
 * which goes from the document to its MAIN netlist, to the sequence table, to that table's
 * registered form.
 */
#include "editors/common/modTableWindows.h"

#include "editors/common/ITableForm.h"
#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/BusyCursor.h"

void UnloadAllChildForms(DocumentAnnouncer& announcer, const Document* document) {
    ITableWindowHost& host = ITableWindowHost::Current();
    const BusyCursor busy;
    // Each successful unload is expected to leave the host with the next child active, or with
    // none, which ends the loop.
    while (host.HasActiveChild()) {
        // A window that refuses to close (its open edit kept) stops here rather than being
        // asked again for ever; the rest stay loaded.
        if (!host.UnloadActiveChild()) return;
    }
    // The button is told it is hidden before the Sequence window itself is unloaded.
    if (host.IsSequenceTableDisplayed()) {
        announcer.Notice(DocumentNotice::SequenceButton(false));
        if (ITableForm* sequence = MainSequenceWindow(document)) sequence->Unload();
    }
}

bool SettleOpenRows() {
    for (ITableForm* form : ITableForm::AllForms()) {
        // Forms that are not live are skipped; the first form whose row is kept stops the loop, so
        // later forms are not asked.
        if (ITableForm::IsLive(form) && !form->SettleOpenRow()) return false;
    }
    return true;
}

ITableForm* MainSequenceWindow(const Document* document) {
    // A null document and a document without a MAIN netlist both give nullptr.
    CTable* sequence = document && document->MainNetlist()
                           ? document->MainNetlist()->GetTable(CSequenceTable::kTableIndex)
                           : nullptr;
    return sequence ? TableFormOf(sequence) : nullptr;
}

void ShowSequenceWindow(const Document* document, bool shown) {
    ITableForm* sequence = MainSequenceWindow(document);
    if (!sequence) return;
    if (shown) {
        sequence->Show();
    } else {
        sequence->Hide();
    }
}
