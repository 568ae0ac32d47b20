#pragma once

#include <cstdint>

class MainMenus;
class frmMDImain;
struct DocumentCommandState;

// Which commands of the main window's menus and toolbars can act now: from the document and
// editing state, the current netlist and its method, the active window and the clipboard.
class MainCommandEnabling final {
public:
    MainCommandEnabling(frmMDImain& main, MainMenus& menus) : main_(main), menus_(menus) {}
    MainCommandEnabling(const MainCommandEnabling&) = delete;
    MainCommandEnabling& operator=(const MainCommandEnabling&) = delete;

    // Every command from the document and editing state; while ShowRecordCount is true, the
    // record count of the active window into panel 3.
    void UpdateControls();
    // The table commands that fit the current netlist.
    void UpdateTableMenu();
    void EnableTableMenu(int16_t index, bool enabled, bool visible);
    // The menu items and toolbar buttons a document command state names.
    void ApplyCommandStates(const DocumentCommandState& state);
    // Cut, Copy and Paste enabled exactly when they can act (every 100 ms).
    void UpdateClipboardCommands();
    // Download, in the Tools menu and on the toolbar, follows the document's program file (when
    // the Tools menu drops down, and after a download).
    void FollowProgramFile();
    // The customer menu drops down.
    void mnuMorvinel_Click();
    // The Edit or Netlist Tables menu drops down: Delete and Rename Netlist Tab follow the
    // document.
    void mnuNetlist_Click();

private:
    // While a row edit is open or the wizard runs, the document commands, the table buttons and
    // the menus that reach them are greyed; false (nothing changed) otherwise.
    bool GreyWhileBusy();

    frmMDImain& main_;
    MainMenus& menus_;
};
