#include "shell/frmCopyDetail.h"

#include "document/modTableCopy.h"
#include "model/CTable.h"
#include "model/IMainWindow.h"
#include "model/ITableForm.h"
#include "model/SharedState.h"

frmCopyDetail::frmCopyDetail(QWidget* parent)
    : TabChoiceDialog(QStringLiteral("frmCopyDetail"), QStringLiteral("Select Tab to Copy From"),
                      QStringLiteral("Warning:"), parent) {}

void frmCopyDetail::SelectTab() { FillTabs(CopySourceNetlists()); }

void frmCopyDetail::OKButton_Click() {
    ITableForm* form = State().MainWindow().ActiveTableForm();
    CTable* target = form ? form->ParentTable() : nullptr;
    if (!target) return;
    if (!CopyTableFromNetlist(SelectedTab(), *target)) return;  // the dialog stays open
    AfterTableReplaced();
    done(Accepted);
}

void frmCopyDetail::CancelButton_Click() { done(Rejected); }
