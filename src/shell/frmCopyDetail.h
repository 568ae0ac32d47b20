#pragma once

#include "shell/TabChoiceDialog.h"

// "Select Tab to Copy From": lists the document's other netlists and copies the active table
// window's table from the chosen one. The caller sets lblTable, calls SelectTab and shows the
// dialog modally (ShowModal); OK hides it after a copy, its two messages leave it open. After a
// copy it lists the rows that came to name a connector or wire the netlist does not have.
class frmCopyDetail final : public TabChoiceDialog {
public:
    explicit frmCopyDetail(QWidget* parent = nullptr);

    // Lists every netlist but the current one and "MANUAL NETLISTS", MAIN first, and selects
    // the first.
    void SelectTab();
    using TabChoiceDialog::ShowModal;

    void OKButton_Click() override;
    void CancelButton_Click() override;

private:
    static void ReportRowsNamingMissing(const QStringList& before, const QStringList& after);
};
