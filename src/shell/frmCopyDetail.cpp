/*
 * Copies the active table window's table from another netlist of the open document. SelectTab
 * fills the list with the source netlists, leaving out the current one. OK records the chosen
 * source and the target table in CopyTableChoice, then runs the copy; on success it runs
 * AfterTableReplaced and closes the dialog. It then compares snapshots of the rows naming missing
 * things, taken before and after the copy, and reports only the new ones. A failed copy shows its
 * report and leaves the dialog open.
 */
#include "shell/frmCopyDetail.h"

#include "document/modTableCopy.h"
#include "editors/common/ITableForm.h"
#include "editors/common/ITableWindowHost.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/MessageReport.h"
#include "platform/Prompter.h"
#include "shell/CopyTableChoice.h"
#include "shell/SessionDocument.h"

namespace {

// The most rows the note after a copy lists one by one.
constexpr int kListedRows = 15;

}  // namespace

frmCopyDetail::frmCopyDetail(QWidget* parent)
    : TabChoiceDialog(QStringLiteral("frmCopyDetail"), QStringLiteral("Select Tab to Copy From"),
                      QStringLiteral("Warning:"), parent) {}

void frmCopyDetail::SelectTab() {
    // A table is never copied onto itself: the current netlist is no source.
    QStringList names = CopySourceNetlists(State());
    // With no current netlist the list is used as returned.
    if (const std::shared_ptr<CNetList>& current = State().CurrentNetlist()) {
        names.removeAll(current->NetlistName());
    }
    FillTabs(names);
}

void frmCopyDetail::OKButton_Click() {
    ITableForm* form = ITableWindowHost::Current().ActiveTableForm();
    CTable* target = form ? form->ParentTable() : nullptr;
    // With no active table window there is nothing to copy into; the dialog stays open.
    if (!target) return;
    CNetList* netlist = target->netlist();
    // Taken before the copy so that rows already naming something missing are not reported as
    // caused by it.
    const QStringList before = netlist ? RowsNamingMissing(*netlist) : QStringList();
    // The source chosen, kept for the session whether or not its table has rows.
    if (const std::shared_ptr<CNetList> source = GetNetlist(State(), SelectedTab())) {
        CopyTableChoice& choice = CopyTableChoice::Current();
        choice.netlist = source->NetlistName();
        choice.table = target->TableIndex;
    }
    MessageReport report;
    if (!CopyTableFromNetlist(State(), SelectedTab(), *target, report)) {
        report.Show();
        return;  // the dialog stays open
    }
    AfterTableReplaced();
    // The dialog is closed before the report, so the message box comes up over the main window.
    done(Accepted);
    if (netlist) ReportRowsNamingMissing(before, RowsNamingMissing(*netlist));
}

void frmCopyDetail::CancelButton_Click() { done(Rejected); }

// Only lines absent from `before` are listed: before {A} and after {A, B, C} give B and C; 20 new
// lines give 15 listed and "... and 5 more."
void frmCopyDetail::ReportRowsNamingMissing(const QStringList& before, const QStringList& after) {
    QStringList lines;
    for (const QString& line : after) {
        if (!before.contains(line)) lines << line;
    }
    if (lines.isEmpty()) return;
    QString text = QStringLiteral(
        "The copied table leaves rows that name something this netlist does not have; correct "
        "or delete them:");
    for (int i = 0; i < lines.size() && i < kListedRows; ++i) text += QLatin1Char('\n') + lines[i];
    if (lines.size() > kListedRows) {
        text += QStringLiteral("\n... and %1 more.").arg(lines.size() - kListedRows);
    }
    MsgBox(text, MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Copy Table"));
}
