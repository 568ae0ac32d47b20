#pragma once

#include <QString>
#include <cstdint>

#include "document/TableImportReader.h"
#include "platform/SystemPath.h"
#include "shell/TabChoiceDialog.h"

// "Select Tab to Import": lists the tabs of another document that can hold the active table
// window's table and imports the chosen one over it. The caller sets lblTable, ImportFile and
// ImportTable, then calls SelectTab, which returns when the dialog is hidden. The other file is
// closed on every way out.
class frmImportDetail final : public TabChoiceDialog {
public:
    explicit frmImportDetail(QWidget* parent = nullptr);

    SystemPath ImportFile;
    int16_t ImportTable = 0;

    // Opens the file and lists its tabs; shows the dialog modally unless the listing stopped
    // with a message.
    void SelectTab();

    void OKButton_Click() override;
    void CancelButton_Click() override;

private:
    TableImportReader reader_;
};
