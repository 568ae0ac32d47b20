#pragma once

#include "editors/common/ITableForm.h"

class frmMDImain;

// The Edit menu's commands on the active table window: row commands, the clipboard, and the
// tables brought in from another tab or file.
class MainEditCommands final {
public:
    explicit MainEditCommands(frmMDImain& main) : main_(main) {}
    MainEditCommands(const MainEditCommands&) = delete;
    MainEditCommands& operator=(const MainEditCommands&) = delete;

    void mnuAddLine_Click();
    void mnuInsertLine_Click();
    void mnuDeleteLine_Click();
    void mnuEscape_Click();
    void mnuClearTable_Click();
    // The selected cell text, else the selected rows as "$CopyData" text.
    void mnuCopy_Click();
    void mnuCut_Click();
    // "$CopyData" text into a window of the same table, any other text into the current cell.
    void mnuPaste_Click();
    // Edit > Import Table from other File, Copy Table from Other Tab.
    void mnuImportTable_Click();
    void mnuCopyTable_Click();

private:
    // Runs a row command on the active table window when it has it.
    void RunRowCommand(TableCommand command);
    void CopyOrCut(bool cut);

    frmMDImain& main_;
};
