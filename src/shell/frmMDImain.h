#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "document/IDocumentShell.h"
#include "model/IMainWindow.h"
#include "model/ITableForm.h"

class BusyCursor;
class CTableLayout;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class frmProgress;
class QTabBar;
class QTimer;
class QToolBar;

// The program's main window: the MDI area that holds the table windows, the menus, the main and
// tables toolbars, the netlist tab strip and the status bar. It is the main window the model and
// the document code talk to (IMainWindow, IDocumentShell); the session installs it.
class frmMDImain final : public QMainWindow, public IMainWindow, public IDocumentShell {
    Q_OBJECT

public:
    explicit frmMDImain(QWidget* parent = nullptr);
    ~frmMDImain() override;
    frmMDImain(const frmMDImain&) = delete;
    frmMDImain& operator=(const frmMDImain&) = delete;

    // 0: the main window (table windows 1..15, dialogs -1).
    int16_t TableIndex = 0;

    // The load: placement, folder and serial parameters, toolbar pictures, tab strip and edges.
    // Runs once the window is installed as the program's main window.
    void Load();
    // The text the 500 ms one-shot timer opens (the program's arguments joined by blanks).
    void SetCommandLine(const QString& commandLine) { commandLine_ = commandLine; }
    void Timer2_Timer();

    // --- IMainWindow ---
    void UpdateControls() override;
    void UpdateTableMenu() override;
    void ApplyDocumentState(const DocumentCommandState& state) override;
    int PanelCount() const override { return 3; }
    void SetPanelText(int index, const QString& text) override;
    void AddDebugLine(const QString& line) override;
    void SetMousePointer(int pointer) override;
    bool HasActiveChild() const override;
    ITableForm* ActiveTableForm() const override;
    bool UnloadActiveChild() override;
    bool IsSequenceTableDisplayed() const override;
    void ShowHideButton(bool hide) override;
    bool AddNetlist(QString& name) override;
    int TabCount() const override;
    QString TabCaption(int index) const override;
    void SetVisibleTab(int index) override;
    void SetCurrentTabColor(uint32_t color) override;
    void CheckNetlistMenuItem(int index) override;
    QString AskRenameNetlist(const QString& presentName) override;
    QString AskNewNetlist(const QString& proposal, bool& linkToMain) override;
    QString ChooseNetlistToDelete(const QStringList& names) override;
    void mnuAutoGen_Click() override;

    // --- IDocumentShell ---
    void SetCaption(const QString& caption) override { setWindowTitle(caption); }
    void ResetMainWindow() override;
    void CutTabsToOne() override;
    int NetlistMenuUpperBound() const override { return int(netlistItems_.size()) - 1; }
    void UnloadNetlistMenuItem(int index) override;
    void ShowProgress(const QString& caption, int maximum) override;
    void SetProgressValue(int value) override;
    void CloseProgress() override;
    void SetTimerEnabled(bool enabled) override;
    // The File Settings window (frmSettings), modal.
    void ShowFileSettings() override;

    // --- command enabling ---
    void EnableTableMenu(int16_t index, bool enabled, bool visible);
    void mnuMorvinel_Click();
    void mnuNetlist_Click();

    // --- document commands (6 done, 7 not needed or No, 2 cancelled, 0 nothing open) ---
    int16_t UserOpen(bool openNew);
    int16_t SaveChanges(bool prompt, bool& saveAs, bool templ);
    int16_t SaveAsDialog(QString& newFileName, bool templ);
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuTemplate_Click();
    void mnuClose_Click();
    void mnuExit_Click();
    void mnuShowHide_Click();
    void mnuMainNetlist_Click(int index);
    // Edit > New, Rename and Delete Netlist Tab (and the tab bar's pop-up menu).
    void mnuAddNetlist_Click();
    void mnuRenameNetlist_Click();
    void mnuDeleteNetlist_Click();
    // Takes the netlist, its menu item and its tab away; the bar's current tab becomes the
    // current netlist. An unknown name gives "Netlist not found".
    void DeleteNetlist(const QString& name);
    void mnuToolbar_Click();

    // --- table windows ---
    // Shows a table's window and gives it the focus: Wire Colors, Messages and Test Parameters
    // of MAIN, every other table of the current netlist.
    void ShowTable(int16_t tableIndex);
    // The non-empty tables of the current netlist (the linked Fixture and the manual netlist's
    // Code table also when empty); the last one shown is active.
    void mnuViewAll_Click();
    // Unloads the active child windows one after another and hides the Sequence window; a
    // window that refuses to close ends it there.
    void mnuHideAll_Click();
    // A tables-toolbar click, by the button's caption; a failure inside is swallowed.
    void tablesToolBar_ButtonClick(const QString& caption);
    void mnuCascade_Click();
    void mnuTileHorizontal_Click();
    void mnuTileVertical_Click();
    void mnuDefault_Click();
    void mnuDefaultSave_Click();
    // Tools > Compile: a new compile window (and so a new compiler control) for a normal
    // compile, shown modally.
    void mnuCompile_Click();
    // Tools > Download: asks first when the data changed since the last compile; answers
    // whether a download window was shown (the wizard waits on it).
    bool mnuDownload_Click();
    // File > Print...: the "Print Reports" dialog, modal.
    void mnuPrint_Click();
    // Tools, customer, Help and Debug menu tools.
    void mnuLabels_Click();
    void mnuHelpTopics_Click();
    void mnuAboutVORN_Click();
    void mnuDebugShow_Click();
    void mnuDebugHide_Click();
    void mnuMemoryStatus_Click();
    void mnuFeatureCodes_Click();
    void mnuNetlistInfo_Click();
    void mnuAssemblyOrder_Click();
    // Edit > Import Table from other File, Copy Table from Other Tab; File > Import PID...,
    // Export PID...
    void mnuImportTable_Click();
    void mnuCopyTable_Click();
    void mnuImportPidFile_Click();
    void mnuExportPidFile_Click();

    // --- Edit commands on the active table window ---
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
    // Every 100 ms: Cut, Copy and Paste enabled exactly when they can act.
    void Timer1_Timer();
    // Tools > VORN Wizard: only for the group method, and only once every child window let go.
    void mnuVornWizard_Click();
    // Customer menu > QEX Test Compile: the checks and the preparation in the processing
    // window, then a test compile; the netlists are put back whatever happened inside.
    void mnuQEXTestCompile_Click();
    // File > Properties, File > Settings, Tools > VORN Settings: modal.
    void mnuProperties_Click();
    void mnuSettings_Click() { ShowFileSettings(); }
    void mnuVornSettings_Click();

    // --- placement and edges ---
    void RestoreMainWindowPlacement();
    void SizeNetlistTabs();
    void LayoutMainWindowEdges();
    void EnablePidMenus(bool enabled);

    // A main-toolbar click, dispatched on the button's key; a failure inside is swallowed.
    void mainToolbar_ButtonClick(const QString& key);

    // --- parts other windows and tests reach ---
    // A menu item, top-level menu action or pop-up item by objectName; nullptr when none.
    QAction* MenuItem(const QString& name) const;
    // Every menu action by objectName (the netlist list's items excepted).
    QStringList MenuItemNames() const;
    QToolBar* MainToolbar() const { return mainToolbar_; }
    QToolBar* TablesToolbar() const { return tablesToolBar_; }
    // A button of the main or tables toolbar by key; nullptr when none.
    QAction* ToolbarButton(const QString& key) const;
    // The table windows' layout routines (installed for the editors while this window lives).
    CTableLayout& TableLayout() const { return *layout_; }
    QMdiArea* MdiArea() const { return mdi_; }
    QTabBar* TabStrip() const { return tabStrip_; }
    QWidget* NetlistToolbar() const { return netlistToolbar_; }
    QString PanelText(int index) const;
    int PanelWidth(int index) const;
    QList<QAction*> NetlistMenuItems() const { return netlistItems_; }
    QMenu* PopNetlistMenu() const { return mnuPopNetlist_; }
    const QStringList& DebugLines() const { return debugLines_; }
    bool DebugMenuVisible() const;
    QString RememberedFolder() const { return folder_; }
    // The window background's colour role name ("Window", "InactiveTitleBar").
    QString BackColorRole() const { return backRole_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbars();
    void BuildCentre();
    void BuildStatusBar();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {}, bool enabled = true);
    void Connect(const char* name, void (frmMDImain::*handler)());
    // Runs a command; a failure inside it is reported, never crashes the program.
    void RunCommand(const std::function<void()>& command, bool quiet = false);
    void ChooseToolbarImages();
    void NetlistToolbar_Resize();
    void TabStrip_Click(int index);
    // A right button on the tab strip: Delete and Rename follow the active tab, then the pop-up.
    void TabStrip_RightButton(const QPoint& globalPos);
    void MDIForm_DblClick();
    QAction* AddNetlistMenuItem(const QString& caption);
    bool CloseChild(QMdiSubWindow* window);
    QMdiSubWindow* CurrentChild() const;
    // Closes every child window; false when one refused (the exit stops).
    bool UnloadChildWindows();
    void UnloadTableForms();
    void SavePlacement();
    void SetBackColorRole(const QString& role);
    void SetButtonEnabled(const char* key, bool enabled);
    void SetMenuEnabled(const char* name, bool enabled);
    // The visible child windows that are not minimised, stacked (vertical) or side by side.
    void TileChildren(bool sideBySide);
    // After an arrangement the Sequence window goes back to its own place and height.
    void RestoreSequenceWindow();
    // Runs a row command on the active table window when it has it.
    void RunRowCommand(TableCommand command);
    void CopyOrCut(bool cut);
    // The Window menu's list of open child windows, rebuilt as the menu drops down.
    void ListChildWindows();
    // Toolbar Print: the active table window's report straight to the printer, then the focus
    // back to that window; "Table/List Not Found!" when no table is behind it.
    void PrintActiveTable();

    QMdiArea* mdi_ = nullptr;
    QToolBar* mainToolbar_ = nullptr;
    QToolBar* tablesToolBar_ = nullptr;
    QWidget* picture1_ = nullptr;
    QWidget* topEdge_ = nullptr;
    QWidget* leftEdge_ = nullptr;
    QWidget* rightEdge_ = nullptr;
    QWidget* netlistToolbar_ = nullptr;
    QTabBar* tabStrip_ = nullptr;
    QHash<QString, QFrame*> lines_;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    QPointer<frmProgress> progress_;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    QMenu* mnuEdit_ = nullptr;
    QMenu* mnuPopNetlist_ = nullptr;
    QMenu* mnuDebug_ = nullptr;
    QMenu* mnuWindow_ = nullptr;
    QList<QAction*> windowItems_;
    QHash<QString, QAction*> items_;
    QList<QAction*> netlistItems_;
    QStringList debugLines_;
    QString folder_;
    QString commandLine_;
    QString backRole_;
    std::unique_ptr<BusyCursor> busy_;
    std::unique_ptr<CTableLayout> layout_;
    bool closing_ = false;
};
