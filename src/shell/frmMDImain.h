#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "editors/common/ITableForm.h"
#include "editors/common/ITableWindowHost.h"
#include "platform/SystemPath.h"
#include "platform/widgets/MdiHost.h"

class CTableLayout;
class DocumentFollower;
class LazyTabBar;
class MdiActiveChildKeeper;
struct DocumentCommandState;
class MainCommandEnabling;
class MainDocumentCommands;
class MainEditCommands;
class MainMenus;
class MainToolCommands;
class MainWindowCommands;
class MainWindowFrame;
class NetlistTabs;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class frmProgress;
class QTimer;
class ClipboardCommandFollower;
class QToolBar;

// The program's main window: the MDI area that holds the table windows, the menus, the main and
// tables toolbars, the netlist tab strip and the status bar. It follows the document's announcer
// (the progress of a long step among its notices); the session installs it. Its parts: the
// centre with its edges (MainWindowFrame), the menus and toolbars (MainMenus), their enabling
// (MainCommandEnabling), the netlist tabs (NetlistTabs), what follows the document's
// announcements (DocumentFollower), the placement (MainWindowPlacement) and the command groups
// (Main*Commands).
class frmMDImain final : public QMainWindow, public ITableWindowHost, public MdiHost {
    Q_OBJECT

public:
    explicit frmMDImain(QWidget* parent = nullptr);
    ~frmMDImain() override;
    frmMDImain(const frmMDImain&) = delete;
    frmMDImain& operator=(const frmMDImain&) = delete;

    // The load: placement, folder and serial parameters, toolbar pictures, tab strip and edges.
    // Runs once the window is installed as the program's main window.
    void Load();
    // The program's arguments, whose first document the 500 ms one-shot timer opens
    // (CommandLineDocuments).
    void SetCommandLine(const QStringList& arguments) { arguments_ = arguments; }
    // Generates the current netlist's fixture table after the question (GenerateFixture).
    void mnuAutoGen_Click();
    void Timer2_Timer();

    // --- following the document ---
    // The command enabling (MainCommandEnabling::UpdateControls) and the table commands.
    void UpdateControls();
    void UpdateTableMenu();
    // The window's look and document commands from the open or closed document.
    void UpdateDocumentState();
    void ApplyDocumentState(const DocumentCommandState& state);
    // For another document: closes the customer and table windows, the caption and the window
    // colour of no document. A document whose name was never shown (one a failed open made)
    // leaves the caption as it was (`named` false).
    void ResetMainWindow(bool named = true);

    // --- status bar panels (counted from 1) and the debug window's list ---
    void SetPanelText(int index, const QString& text);
    void AddDebugLine(const QString& line);

    // --- ITableWindowHost ---
    bool HasActiveChild() const override;
    ITableForm* ActiveTableForm() const override;
    bool UnloadActiveChild() override;
    bool InWizardMode() const override;
    bool IsSequenceTableDisplayed() const override;
    // The commands and the record count follow the table windows' state (DocumentFollower).
    void TableWindowsChanged(TableWindowChanges changes) override;
    // True: hide MAIN's Sequence window, button in its Show state; false: the reverse.
    void ShowHideButton(bool hide);
    bool RunClipboardKey(int key) override;
    QString AskRenameNetlist(const QString& presentName) override;

    // --- a long step's progress ---
    // The progress window (frmProgress): shown modeless with the caption and its bar running
    // from 0 to `maximum`, at 0; its bar's value, painted at once (the step that reports it runs
    // outside the event loop, and holds the user's input back meanwhile); closed (unloaded).
    void ShowProgress(const QString& caption, int maximum);
    void SetProgressValue(int value);
    void CloseProgress();
    // Whether Cut, Copy and Paste stop following their changes (during a long import).
    void HoldClipboardCommands(bool held);
    // The File Settings window (frmSettings), modal.
    void ShowFileSettings();

    // --- the window's parts ---
    MainCommandEnabling& Enabling() const { return *enabling_; }
    DocumentFollower& Follower() const { return *follower_; }
    NetlistTabs& Tabs() const { return *tabs_; }
    MainDocumentCommands& Documents() const { return *documents_; }
    MainWindowCommands& Windows() const { return *windows_; }
    MainToolCommands& Tools() const { return *tools_; }

    // Runs a command; a failure inside it never crashes the program: what was caught goes to the
    // log and the status bar, and, unless quiet (the timer, toolbar clicks), to the box "The
    // command failed.".
    void RunCommand(const std::function<void()>& command, bool quiet = false);
    // A main-toolbar click, dispatched on the button's key; a failure inside is run quietly.
    void mainToolbar_ButtonClick(const QString& key);
    void mnuExit_Click() { close(); }

    // The netlist tab strip: tabs counted from 0, MAIN's first.
    int TabCount() const;
    QString TabCaption(int index) const;
    void SetVisibleTab(int index);

    // --- placement and edges ---
    void RestoreMainWindowPlacement();
    void SizeNetlistTabs();
    void LayoutMainWindowEdges();
    // Cut, Copy and Paste enabled exactly when they can act (now); FollowClipboardCommands asks
    // for the same once the present event is done.
    void UpdateClipboardCommands();
    void FollowClipboardCommands();

    // --- parts other windows and tests reach ---
    // A menu item, top-level menu action or pop-up item by objectName; nullptr when none.
    QAction* MenuItem(const QString& name) const;
    QToolBar* MainToolbar() const;
    // A button of the main or tables toolbar by key; nullptr when none.
    QAction* ToolbarButton(const QString& key) const;
    // The table windows' layout routines (the editors' IFormLayout while this window is the
    // program's).
    CTableLayout& TableLayout() const { return *layout_; }
    QMdiArea* MdiArea() const override;
    LazyTabBar* TabStrip() const;
    QWidget* NetlistToolbar() const;
    QList<QAction*> NetlistMenuItems() const;
    SystemPath RememberedFolder() const;
    // The window background's colour role name ("Window", "InactiveTitleBar").
    QString BackColorRole() const;
    // The active child window (nullptr when none is visible).
    QMdiSubWindow* CurrentChild() const;
    // Closes `window` as its close box would; false when it stays (its open edit kept).
    bool CloseChild(QMdiSubWindow* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildStatusBar();
    // Every menu item and toolbar button to its command.
    void ConnectCommands();
    void ChooseToolbarImages();
    void NetlistToolbar_Resize();
    void MDIForm_DblClick();
    // Closes every child window; false when one refused (the exit stops).
    bool UnloadChildWindows();
    void UnloadTableForms();

    std::unique_ptr<MainMenus> menus_;
    std::unique_ptr<MainWindowFrame> frame_;
    std::unique_ptr<MainCommandEnabling> enabling_;
    std::unique_ptr<NetlistTabs> tabs_;
    std::unique_ptr<MainDocumentCommands> documents_;
    std::unique_ptr<MainWindowCommands> windows_;
    std::unique_ptr<MainEditCommands> edits_;
    std::unique_ptr<MainToolCommands> tools_;
    std::unique_ptr<DocumentFollower> follower_;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    QPointer<frmProgress> progress_;
    ClipboardCommandFollower* clipboardCommands_ = nullptr;
    MdiActiveChildKeeper* activeChildKeeper_ = nullptr;
    QTimer* timer2_ = nullptr;
    QStringList arguments_;
    std::unique_ptr<CTableLayout> layout_;
    bool closing_ = false;
    // What the last quiet command that failed caught: a failure that repeats (the clipboard
    // commands follow every change of the clipboard and of the active window) is logged once.
    QString lastQuietFailure_;
};
