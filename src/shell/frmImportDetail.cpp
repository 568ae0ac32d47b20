/*
 * Imports a tab of another file over the active table window's table. SelectTab has reader_ list
 * the tabs of ImportFile that can hold ImportTable; a failed listing shows its message and returns
 * without showing the dialog, otherwise the names fill the list and the dialog runs modally. OK
 * hides the dialog, maps the chosen row to a tab number and imports it into the target table,
 * closes the reader and runs AfterTableReplaced. Cancel closes the reader too.
 */
#include "shell/frmImportDetail.h"

#include <QListWidget>
#include <utility>

#include "editors/common/ITableForm.h"
#include "editors/common/ITableWindowHost.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

frmImportDetail::frmImportDetail(QWidget* parent)
    : TabChoiceDialog(QStringLiteral("frmImportDetail"), QStringLiteral("Select Tab to Import"),
                      QStringLiteral("Warning: "), parent) {}

void frmImportDetail::SelectTab() {
    // Cleared first so names from an earlier listing never stay.
    lstTab->clear();
    const Expected<void> listed = reader_.ListTabs(FileAccess::Current(), ImportFile, ImportTable);
    if (!listed) {
        MessageReport report;
        report.Tell(listed.Error(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
        report.Show();
        return;
    }
    FillTabs(reader_.TabNames());
    ShowModal();
}

void frmImportDetail::OKButton_Click() {
    // Hidden before the import, so the dialog is out of sight while the import and its messages
    // run.
    hide();
    // The list row is mapped to the reader's tab number; a negative number, as for no selection,
    // skips the import.
    const int16_t chosen = reader_.TabNumber(lstTab->currentRow());
    ITableForm* form = ITableWindowHost::Current().ActiveTableForm();
    CTable* target = form ? form->ParentTable() : nullptr;
    if (target && chosen >= 0) {
        MessageReport report;
        const Expected<bool> imported =
            reader_.ImportTableRecords(chosen, target->RecordIndex, target, report);
        // The failure joins the messages the import already put in the same report, so one Show
        // presents them all.
        if (!imported)
            report.Tell(imported.Error(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
        report.Show();
    }
    // The reader is closed and the table refreshed whether or not anything was imported.
    reader_.Close();
    AfterTableReplaced();
    done(Accepted);
}

void frmImportDetail::CancelButton_Click() {
    reader_.Close();
    done(Rejected);
}
