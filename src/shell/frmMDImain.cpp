/*
 * Main window of the program: its constructor builds the menus, the frame (MDI area, netlist tab
 * strip, netlist toolbar), the status bar and the helper objects that carry the document, edit,
 * netlist, window and tool commands. Every menu item and toolbar button runs through RunCommand,
 * which catches any exception and reports it on the status bar, and in a message box unless the
 * command is quiet. Document state is pushed out to the frame, tabs, command enabling and status
 * panels by ApplyDocumentState. Closing goes through closeEvent in a set order. Many small methods
 * only forward to the helpers, so that other code reaches them through this window.
 */
#include "shell/frmMDImain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <exception>

#include "document/modFileCauses.h"
#include "document/modOpenClose.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modTableWindows.h"
#include "editors/customer/modCustomerForms.h"
#include "model/CNetList.h"
#include "model/CommSettings.h"
#include "model/Document.h"
#include "model/StatusText.h"
#include "model/UserFolders.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "platform/BusyCursor.h"
#include "platform/CaughtException.h"
#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"
#include "platform/widgets/ElidedPathLabel.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/LazyTabBar.h"
#include "platform/widgets/MdiActiveChildKeeper.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/PaintPending.h"
#include "platform/widgets/Twips.h"
#include "shell/CTableLayout.h"
#include "shell/ClipboardCommandFollower.h"
#include "shell/CommandLineDocuments.h"
#include "shell/DocumentCommandState.h"
#include "shell/DocumentFollower.h"
#include "shell/MainCommandEnabling.h"
#include "shell/MainDocumentCommands.h"
#include "shell/MainEditCommands.h"
#include "shell/MainMenus.h"
#include "shell/MainToolCommands.h"
#include "shell/MainWindowCommands.h"
#include "shell/MainWindowFrame.h"
#include "shell/MainWindowPlacement.h"
#include "shell/NetlistTabs.h"
#include "shell/SessionDocument.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/SessionObjects.h"
#include "shell/ToolbarImages.h"
#include "shell/frmA.h"
#include "shell/frmDeleteNetlist.h"
#include "shell/frmProgress.h"
#include "shell/frmRenameNetlist.h"
#include "shell/frmWizard.h"
#include "shell/modDisplaySettings.h"
#include "shell/modToolsCommands.h"
#include "shell/modUserSettings.h"

namespace mds = modDisplaySettings;

namespace {

// kCaption is the title at start; ResetMainWindow puts kClosedCaption in its place when asked to.
const QString kCaption = QStringLiteral("Quarvel VORN-QEX");
const QString kClosedCaption = QStringLiteral("Quarvel VORN 6.0");

}  // namespace

// ---------------------------------------------------------------------------------------------
// Composition

frmMDImain::frmMDImain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMDImain"));
    setWindowTitle(kCaption);
    menus_ = std::make_unique<MainMenus>(*this);
    frame_ = std::make_unique<MainWindowFrame>(*this, *this);
    BuildStatusBar();
    // Each helper is given references to ones made before it (enabling to the menus, the tabs to
    // the menus and the frame's tab strip, the follower to the enabling and the tabs), so this
    // order must hold.
    enabling_ = std::make_unique<MainCommandEnabling>(*this, *menus_);
    tabs_ = std::make_unique<NetlistTabs>(*this, *menus_, *frame_->TabStrip());
    documents_ = std::make_unique<MainDocumentCommands>(*this);
    windows_ = std::make_unique<MainWindowCommands>(*this, *menus_);
    edits_ = std::make_unique<MainEditCommands>(*this);
    tools_ = std::make_unique<MainToolCommands>(*this);
    follower_ = std::make_unique<DocumentFollower>(*this, *enabling_, *tabs_);
    // Connected only once every helper exists, since the connections keep their raw pointers.
    ConnectCommands();
    // A closed or hidden window hands the keys to the one under it; the status bar follows.
    activeChildKeeper_ = new MdiActiveChildKeeper(
        *frame_->MdiArea(), [this] { TableWindowsChanged(TableWindowChange::ActiveWindow); });

    // A single shot 500 ms after construction: Timer2_Timer opens a document named on the command
    // line once the event loop is running.
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(500);
    timer2_->setSingleShot(true);
    connect(timer2_, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    timer2_->start();
    // The clipboard update runs as a quiet command: a failure shows on the status bar only, and
    // the same failure repeated is logged once.
    clipboardCommands_ = new ClipboardCommandFollower(
        *frame_->MdiArea(), [this] { RunCommand([this] { UpdateClipboardCommands(); }, true); },
        this);
    clipboardCommands_->Follow();

    KeyState::Track();
    // The layout keeper is made last; closeEvent and UnloadTableForms hold and write its saves.
    layout_ = std::make_unique<CTableLayout>(*this, *menus_->mainToolbar);
}

frmMDImain::~frmMDImain() {
    // The windows that go with the area follow nothing of a window that is going.
    delete activeChildKeeper_;
}

void frmMDImain::ConnectCommands() {
    MainMenus& m = *menus_;
    // Connects a menu item to a no-argument member function of one helper, run through RunCommand
    // without quiet; the member's class is taken from the type of `part`.
    auto on = [this](QAction* item, auto* part,
                     void (std::remove_pointer_t<decltype(part)>::*handler)()) {
        connect(item, &QAction::triggered, this,
                [this, part, handler] { RunCommand([part, handler] { (part->*handler)(); }); });
    };
    MainDocumentCommands* d = documents_.get();
    on(m.mnuNew, d, &MainDocumentCommands::mnuNew_Click);
    on(m.mnuOpen, d, &MainDocumentCommands::mnuOpen_Click);
    on(m.mnuSave, d, &MainDocumentCommands::mnuSave_Click);
    on(m.mnuSaveAs, d, &MainDocumentCommands::mnuSaveAs_Click);
    on(m.mnuTemplate, d, &MainDocumentCommands::mnuTemplate_Click);
    on(m.mnuClose, d, &MainDocumentCommands::mnuClose_Click);
    // Exit is handled by this window itself, not by a helper.
    on(m.mnuExit, this, &frmMDImain::mnuExit_Click);

    MainEditCommands* e = edits_.get();
    on(m.mnuAddLine, e, &MainEditCommands::mnuAddLine_Click);
    on(m.mnuInsertLine, e, &MainEditCommands::mnuInsertLine_Click);
    on(m.mnuDeleteLine, e, &MainEditCommands::mnuDeleteLine_Click);
    on(m.mnuEscape, e, &MainEditCommands::mnuEscape_Click);
    on(m.mnuClearTable, e, &MainEditCommands::mnuClearTable_Click);
    on(m.mnuCut, e, &MainEditCommands::mnuCut_Click);
    on(m.mnucopy, e, &MainEditCommands::mnuCopy_Click);
    on(m.mnuPaste, e, &MainEditCommands::mnuPaste_Click);
    on(m.mnuImportTable, e, &MainEditCommands::mnuImportTable_Click);
    on(m.mnuCopyTable, e, &MainEditCommands::mnuCopyTable_Click);

    NetlistTabs* n = tabs_.get();
    on(m.mnuAddNetlist, n, &NetlistTabs::mnuAddNetlist_Click);
    on(m.mnuRenameNetlist, n, &NetlistTabs::mnuRenameNetlist_Click);
    on(m.mnuDeleteNetlist, n, &NetlistTabs::mnuDeleteNetlist_Click);
    // The pop-up menu's items run the same handlers as the Edit menu's netlist items.
    on(m.mnuPopAddNetlist, n, &NetlistTabs::mnuAddNetlist_Click);
    on(m.mnuPopRenameNetlist, n, &NetlistTabs::mnuRenameNetlist_Click);
    on(m.mnuPopDeleteNetlist, n, &NetlistTabs::mnuDeleteNetlist_Click);

    MainWindowCommands* w = windows_.get();
    on(m.mnuShowHide, w, &MainWindowCommands::mnuShowHide_Click);
    on(m.mnuToolbar, w, &MainWindowCommands::mnuToolbar_Click);
    on(m.mnuViewAll, w, &MainWindowCommands::mnuViewAll_Click);
    on(m.mnuHideAll, w, &MainWindowCommands::mnuHideAll_Click);
    on(m.mnuCascade, w, &MainWindowCommands::mnuCascade_Click);
    on(m.mnuTileHorizontal, w, &MainWindowCommands::mnuTileHorizontal_Click);
    on(m.mnuTileVertical, w, &MainWindowCommands::mnuTileVertical_Click);
    on(m.mnuDefault, w, &MainWindowCommands::mnuDefault_Click);
    on(m.mnuDefaultSave, w, &MainWindowCommands::mnuDefaultSave_Click);
    // Each table item captures its own kind by value, so every item shows its own table.
    for (const MainMenus::TableItem& t : m.tableItems) {
        const TableKind kind = t.kind;
        connect(t.item, &QAction::triggered, this,
                [this, w, kind] { RunCommand([w, kind] { w->ShowTable(kind); }); });
    }

    MainToolCommands* t = tools_.get();
    on(m.mnuPrint, t, &MainToolCommands::mnuPrint_Click);
    on(m.mnuCompile, t, &MainToolCommands::mnuCompile_Click);
    connect(m.mnuDownload, &QAction::triggered, this,
            [this, t] { RunCommand([t] { t->mnuDownload_Click(); }); });
    on(m.mnuLabels, t, &MainToolCommands::mnuLabels_Click);
    on(m.mnuHelpTopics, t, &MainToolCommands::mnuHelpTopics_Click);
    on(m.mnuAboutVORN, t, &MainToolCommands::mnuAboutVORN_Click);
    on(m.mnuDebugShow, t, &MainToolCommands::mnuDebugShow_Click);
    on(m.mnuDebugHide, t, &MainToolCommands::mnuDebugHide_Click);
    on(m.mnuMemoryStatus, t, &MainToolCommands::mnuMemoryStatus_Click);
    on(m.mnuFeatureCodes, t, &MainToolCommands::mnuFeatureCodes_Click);
    on(m.mnuNetlistInfo, t, &MainToolCommands::mnuNetlistInfo_Click);
    on(m.mnuAssemblyOrder, t, &MainToolCommands::mnuAssemblyOrder_Click);
    on(m.mnuImportPidFile, t, &MainToolCommands::mnuImportPidFile_Click);
    on(m.mnuExportPidFile, t, &MainToolCommands::mnuExportPidFile_Click);
    on(m.mnuVornWizard, t, &MainToolCommands::mnuVornWizard_Click);
    on(m.mnuQEXTestCompile, t, &MainToolCommands::mnuQEXTestCompile_Click);
    on(m.mnuProperties, t, &MainToolCommands::mnuProperties_Click);
    on(m.mnuSettings, t, &MainToolCommands::mnuSettings_Click);
    on(m.mnuVornSettings, t, &MainToolCommands::mnuVornSettings_Click);

    // Delete and Rename Netlist Tab follow the document when the Edit menu itself drops down.
    MainCommandEnabling* enabling = enabling_.get();
    connect(m.edit, &QMenu::aboutToShow, this, [enabling] { enabling->mnuNetlist_Click(); });
    connect(m.netlistTables, &QMenu::aboutToShow, this,
            [enabling] { enabling->mnuNetlist_Click(); });
    connect(m.customer, &QMenu::aboutToShow, this, [enabling] { enabling->mnuMorvinel_Click(); });
    connect(m.window, &QMenu::aboutToShow, this, [w] { w->ListChildWindows(); });
    connect(m.tools, &QMenu::aboutToShow, this, [enabling] { enabling->FollowProgramFile(); });

    // Buttons are found by key at the click: a rebuilt toolbar keeps working.
    connect(m.mainToolbar, &QToolBar::actionTriggered, this, [this](QAction* button) {
        // Triggering a checkable button has already toggled it; toggling it back leaves the
        // checked state as it was before the click unless the command changes it.
        if (button->isCheckable()) button->setChecked(!button->isChecked());
        mainToolbar_ButtonClick(button->objectName());
    });
    connect(m.tablesToolbar, &QToolBar::actionTriggered, this,
            [w](QAction* button) { w->tablesToolBar_ButtonClick(button->text()); });
}

void frmMDImain::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // The document path takes what the short name and the record count leave, shortened in
    // its middle; the record count shrinks only when the window is too narrow for it whole.
    for (int i = 0; i < 3; ++i) {
        // Three panels: short name, document path (the only one stretched) and record count.
        panels_[i] = i == 1 ? new ElidedPathLabel(bar) : new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(panels_[i], i == 1 ? 1 : 0);
    }
    // 1500 twips; at 15 twips per pixel that is 100 pixels.
    panels_[0]->setFixedWidth(TwipsToPixelsX(1500, this));
    // A minimum of 1 pixel lets the record count panel shrink all but away.
    panels_[2]->setMinimumWidth(1);
    // A failed command's message takes the path panel's room while it shows (RunCommand).
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        // When a message is cleared or times out, the path panel that RunCommand hid comes back.
        if (message.isEmpty()) panels_[1]->show();
    });
}

// ---------------------------------------------------------------------------------------------
// Life

void frmMDImain::Load() {
    UpdateControls();
    UpdateDocumentState();
    RestoreMainWindowPlacement();
    UserFolders& folders = SessionObjects::Current().folders;
    // Every unusable folder setting is listed in one box, separated by blank lines.
    if (const QStringList unusable = LoadUserFolders(folders); !unusable.isEmpty()) {
        MsgBox(unusable.join(QStringLiteral("\n\n")), MsgButtons::OKOnly, MsgIcon::Exclamation,
               QStringLiteral("Folder Setting Not Usable"));
    }
    LoadCommSettings(SessionObjects::Current().comm);
    // Set after the folders are loaded, so the document commands start in the user's programs
    // folder.
    documents_->SetFolder(folders.Path(UserFolders::Programs));
    ChooseToolbarImages();
    if (QAction* sequence = ToolbarButton(QStringLiteral("Sequence"))) {
        mds::SetButtonImage(menus_->mainToolbar, sequence, QStringLiteral("Show"));
    }
    SizeNetlistTabs();
    LayoutMainWindowEdges();
}

void frmMDImain::ChooseToolbarImages() {
    using ToolbarImages::Set;
    // Above 8 bits of colour only the disabled image list is set; otherwise the buttons are saved,
    // the normal and hot lists replaced, the buttons restored and then resolved again.
    if (mds::GetColorDepth(frame_->NetlistToolbar()) > 8) {
        mds::SetDisabledImageList(menus_->mainToolbar, ToolbarImages::Name(Set::DisabledToolbar256),
                                  ToolbarImages::Make(Set::DisabledToolbar256));
        return;
    }
    mds::SaveToolbarButtons(menus_->mainToolbar);
    mds::SetImageList(menus_->mainToolbar, ToolbarImages::Name(Set::Toolbar16),
                      ToolbarImages::Make(Set::Toolbar16));
    mds::SetHotImageList(menus_->mainToolbar, ToolbarImages::Name(Set::HotToolbar16),
                         ToolbarImages::Make(Set::HotToolbar16));
    mds::RestoreToolbarButtons(menus_->mainToolbar);
    menus_->ResolveButtons();
}

void frmMDImain::Timer2_Timer() {
    timer2_->stop();
    // Only the first document named is opened; any others are listed in an information box
    // afterwards.
    const CommandLineDocuments named(arguments_);
    const SystemPath path = named.First();
    if (path.IsEmpty()) return;
    RunCommand([this, path] {
        if (IsFileAt(path)) {
            bool opened = false;
            {
                // The busy cursor covers only the opening, and is gone before the settings dialog
                // comes up.
                const BusyCursor busy;
                opened = SessionDocumentKeeper::Open(path, false);
            }
            // A document opened from an old archive goes straight to its file settings.
            if (opened && IsOldArchive(path)) ShowFileSettings();
        } else {
            MsgBox(DocumentNotFoundText(path), MsgButtons::OKOnly, MsgIcon::Critical,
                   QStringLiteral("Abort Operation"));
        }
    });
    if (!named.Others().isEmpty()) {
        MsgBox(named.OthersText(), MsgButtons::OKOnly, MsgIcon::Information);
    }
}

// A quiet failure shows on the status bar only and is logged unless it has the same text as the
// previous quiet failure; a failure that is not quiet is always logged and shown in a message box
// too.
void frmMDImain::RunCommand(const std::function<void()>& command, bool quiet) {
    QString caught;
    try {
        command();
        // A quiet success forgets the last failure, so the next failure is logged even if its text
        // matches.
        if (quiet) lastQuietFailure_.clear();
        return;
    } catch (...) {
        caught = CaughtExceptionText();
        if (!quiet || caught != lastQuietFailure_) LogCaughtException("running a command");
    }
    // The path panel is hidden so that the message, shown for 10000 ms, has its room; the
    // messageChanged connection shows it again.
    panels_[1]->hide();
    statusBar()->showMessage(QStringLiteral("The command failed: ") + caught, 10000);
    if (quiet) {
        lastQuietFailure_ = caught;
        return;
    }
    // The caught text is shortened by CutForBox before it goes into the box.
    MsgBox(QStringLiteral("The command failed.\nIt stopped on this error: ") + CutForBox(caught) +
               QStringLiteral(". Try it again; if it keeps failing, save your work and restart "
                              "the program."),
           MsgButtons::OKOnly, MsgIcon::Critical);
}

void frmMDImain::mainToolbar_ButtonClick(const QString& key) {
    RunCommand(
        [this, key] {
            // Print has no menu item behind it here: it prints the active table when a child
            // window is shown and otherwise does nothing.
            if (key == QLatin1String("Print")) {
                if (HasActiveChild()) tools_->PrintActiveTable();
                return;
            }
            // The button runs the item's command even where the item itself is greyed: the
            // button's own enabling decides.
            if (QAction* item = menus_->ItemOfButton(key)) {
                // A disabled QAction ignores trigger(), so the item is enabled just for the call
                // and then put back as it was.
                const bool enabled = item->isEnabled();
                item->setEnabled(true);
                item->trigger();
                item->setEnabled(enabled);
                // What the command changed decides again (a download that found no program
                // greys Download).
                UpdateControls();
            }
        },
        true);
}

void frmMDImain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const Document* document = OpenState();
    // Only with an open document that has a current netlist is the Sequence window fitted to the
    // new size.
    if (!document || !document->CurrentNetlist()) return;
    if (ITableForm* sequence = MainSequenceWindow(document)) sequence->FormAdjust();
}

void frmMDImain::NetlistToolbar_Resize() {
    // A toolbar of zero width, as while it is hidden, leaves the edges as they are.
    if (frame_->NetlistToolbar()->width() <= 0) return;
    LayoutMainWindowEdges();
}

bool frmMDImain::eventFilter(QObject* watched, QEvent* event) {
    // Events can arrive while the constructor is still building the frame, before frame_ is set.
    if (!frame_) return QMainWindow::eventFilter(watched, event);  // while the frame is built
    // A double click on the MDI area's empty background may toggle the debug menu (see
    // MDIForm_DblClick).
    if (watched == frame_->MdiArea()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        MDIForm_DblClick();
    } else if (watched == frame_->NetlistToolbar() && event->type() == QEvent::Resize) {
        NetlistToolbar_Resize();
    } else if (watched == frame_->TabStrip() && (event->type() == QEvent::MouseButtonPress ||
                                                 event->type() == QEvent::MouseButtonRelease)) {
        // The right button opens the pop-up and neither switches tabs nor reaches the bar.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The pop-up opens on the press and only with a document open; press and release are
            // both swallowed either way.
            if (event->type() == QEvent::MouseButtonPress && OpenState()) {
                tabs_->TabStrip_RightButton(mouse->globalPosition().toPoint());
            }
            return true;
        }
        // A tab clicked during an edit: the edit is ended (or kept, and the tab stays) first.
        if (event->type() == QEvent::MouseButtonPress && !tabs_->EndOpenEdit()) return true;
    } else if ((watched == frame_->NetlistToolbar() || watched == frame_->Picture()) &&
               event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // On the netlist toolbar and the picture the pop-up opens on the release, and only with a
        // document open.
        if (mouse->button() == Qt::RightButton && OpenState()) {
            menus_->popNetlist->popup(mouse->globalPosition().toPoint());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDImain::MDIForm_DblClick() {
    // Only the left Control key counts; the right one does nothing.
    if (!KeyState::IsDown(KeyState::Key::LeftControl)) return;
    QAction* debug = menus_->debug->menuAction();
    // Each such double click flips the debug menu between shown and hidden.
    debug->setVisible(!debug->isVisible());
}

void frmMDImain::closeEvent(QCloseEvent* event) {
    // After one full close, a further close event is accepted without asking or closing anything
    // again.
    if (closing_) return event->accept();
    bool saveAs = false;
    // Cancel at the save prompt keeps the program running with nothing closed.
    if (documents_->SaveChanges(true, saveAs, false) == SaveOutcome::Cancelled) {
        return event->ignore();
    }
    // Every window's layout and the placement go to the settings file in one write: each write
    // waits until the file is on the disk.
    layout_->HoldSaves();
    // On any early return the guard still writes what was held; on the full path it is dismissed
    // so the placement goes in the same write.
    auto held = qScopeGuard([this] { layout_->WriteHeldSaves(); });
    // Table windows go first, while their netlists still exist; one that refuses its close
    // keeps the program running.
    if (!UnloadChildWindows()) return event->ignore();
    // A wizard still shown ends first, while the netlists it works on exist.
    if (auto* wizard = findChild<frmWizard*>(); wizard && wizard->isVisible()) {
        wizard->cmdNav_Click(1);
    }
    CloseAbout();  // an unowned window would keep the program running
    CloseHelpWindow();
    // Its customer windows, its program files and its data go as at Close.
    SessionDocumentKeeper::Close();
    held.dismiss();
    layout_->WriteHeldSaves(MainWindowPlacement::Values(*this));
    // Set only once everything is closed, so a refused close asks again next time.
    closing_ = true;
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// Child windows

QMdiSubWindow* frmMDImain::CurrentChild() const {
    // The active child, or else the current one; a hidden child counts as none, so commands never
    // act on a window the user cannot see.
    QMdiSubWindow* child = frame_->MdiArea()->activeSubWindow();
    if (!child) child = frame_->MdiArea()->currentSubWindow();
    if (child && !child->isVisible()) child = nullptr;
    return child;
}

bool frmMDImain::HasActiveChild() const { return CurrentChild() != nullptr; }

ITableForm* frmMDImain::ActiveTableForm() const {
    ITableForm* form = TableFormOfChild(CurrentChild());
    // A form that is no longer live is reported as no active form.
    return ITableForm::IsLive(form) ? form : nullptr;
}

bool frmMDImain::CloseChild(QMdiSubWindow* window) {
    if (!window) return false;
    QPointer<QMdiSubWindow> watched(window);
    const bool closed = window->close();
    // close() can return false and still leave the window gone (deleted, so the QPointer is null)
    // or hidden; both count as closed.
    return closed || !watched || !watched->isVisible();
}

bool frmMDImain::UnloadActiveChild() { return CloseChild(CurrentChild()); }

bool frmMDImain::UnloadChildWindows() {
    // Each round closes one window or stops: the loop cannot ask for ever.
    const QList<QMdiSubWindow*> children = frame_->MdiArea()->subWindowList();
    const ITableForm* sequence = MainSequenceWindow(OpenState());
    for (QMdiSubWindow* child : children) {
        QPointer<QMdiSubWindow> watched(child);
        if (!watched) continue;
        // Hidden windows with no table form are skipped; hidden table windows are still closed.
        if (!watched->isVisible() && !TableFormOfChild(watched)) continue;
        // The Sequence window's frame refuses the user's close (its button hides the window):
        // the exit asks the window itself, as the frame asks any other, and takes it away.
        if (sequence && TableFormOfChild(watched) == sequence) {
            // A refusal from the Sequence content stops the exit; if closing it deleted the frame,
            // the loop moves on.
            if (QWidget* content = watched->widget(); content && !content->close()) return false;
            if (!watched) continue;
        }
        // A visible window that refuses to close stops the loop and keeps the program running.
        if (!watched->close() && watched && watched->isVisible()) return false;
    }
    return true;
}

void frmMDImain::UnloadTableForms() {
    const BusyCursor busy;
    layout_->HoldSaves();
    const auto held = qScopeGuard([this] { layout_->WriteHeldSaves(); });
    // The forms are looped over a list taken up front, and the live check skips any that an
    // earlier unload took away.
    const QList<ITableForm*> forms = ITableForm::AllForms();
    for (ITableForm* form : forms) {
        if (!ITableForm::IsLive(form)) continue;
        const int16_t index = form->TableIndex();
        if (index > 0 && index != 13 && form->IsLoaded()) form->Unload();
    }
}

void frmMDImain::ResetMainWindow(bool named) {
    // A customer window left open writes its list as it closes: into this document, never the
    // next one.
    CloseCustomerWindows();
    UnloadTableForms();
    // Without `named` the title stays as it is.
    if (named) setWindowTitle(kClosedCaption);
    frame_->SetBackColorRole(QStringLiteral("InactiveTitleBar"));
}

// ---------------------------------------------------------------------------------------------
// Status bar

void frmMDImain::SetPanelText(int index, const QString& text) {
    // Indexes are 1-based: SetPanelText(2, ...) sets panels_[1], the path panel; any index outside
    // 1 to 3 is ignored.
    if (index >= 1 && index <= 3) panels_[index - 1]->setText(text);
}

// ---------------------------------------------------------------------------------------------
// Lookups

QMdiArea* frmMDImain::MdiArea() const { return frame_->MdiArea(); }

LazyTabBar* frmMDImain::TabStrip() const { return frame_->TabStrip(); }

QWidget* frmMDImain::NetlistToolbar() const { return frame_->NetlistToolbar(); }

QString frmMDImain::BackColorRole() const { return frame_->BackColorRole(); }

QAction* frmMDImain::MenuItem(const QString& name) const { return menus_->Item(name); }

QAction* frmMDImain::ToolbarButton(const QString& key) const { return menus_->Button(key); }

QToolBar* frmMDImain::MainToolbar() const { return menus_->mainToolbar; }

QList<QAction*> frmMDImain::NetlistMenuItems() const { return tabs_->NetlistMenuItems(); }

SystemPath frmMDImain::RememberedFolder() const { return documents_->RememberedFolder(); }

// ---------------------------------------------------------------------------------------------
// Command enabling and the parts the model reaches

void frmMDImain::UpdateControls() { enabling_->UpdateControls(); }

void frmMDImain::UpdateTableMenu() { enabling_->UpdateTableMenu(); }

void frmMDImain::UpdateClipboardCommands() { enabling_->UpdateClipboardCommands(); }

void frmMDImain::FollowClipboardCommands() {
    // Does nothing before the constructor has made the follower.
    if (clipboardCommands_) clipboardCommands_->Follow();
}

void frmMDImain::ShowHideButton(bool hide) { windows_->ShowHideButton(hide); }

bool frmMDImain::InWizardMode() const { return IWizard::Running() != nullptr; }

bool frmMDImain::IsSequenceTableDisplayed() const { return windows_->IsSequenceTableDisplayed(); }

void frmMDImain::TableWindowsChanged(TableWindowChanges) {
    // Ignored before the constructor has made the follower; which change it was does not matter.
    if (follower_) follower_->WindowsChanged();
}

void frmMDImain::mnuAutoGen_Click() { tools_->mnuAutoGen_Click(); }

bool frmMDImain::RunClipboardKey(int key) {
    // Only X, C and V map to commands; any other key gives false, so the caller handles it.
    QAction* item = key == Qt::Key_X   ? menus_->mnuCut
                    : key == Qt::Key_C ? menus_->mnucopy
                    : key == Qt::Key_V ? menus_->mnuPaste
                                       : nullptr;
    if (!item) return false;
    // The enabling may still wait for its update since the selection or the clipboard changed.
    UpdateClipboardCommands();
    // A disabled command does not take the key: false leaves it to the caller.
    if (!item->isEnabled()) return false;
    item->trigger();
    return true;
}

void frmMDImain::ShowFileSettings() { tools_->mnuSettings_Click(); }

int frmMDImain::TabCount() const { return tabs_->TabCount(); }

QString frmMDImain::TabCaption(int index) const { return tabs_->TabCaption(index); }

void frmMDImain::SetVisibleTab(int index) { tabs_->SetVisibleTab(index); }

QString frmMDImain::AskRenameNetlist(const QString& presentName) {
    return frmRenameNetlist::RenameNetlist(this, presentName);
}

void frmMDImain::AddDebugLine(const QString& line) { frmA::AddDebugLine(line); }

void frmMDImain::UpdateDocumentState() {
    // A message of the last document goes; the record count stays, as no key would bring it
    // back while it is on.
    if (OpenState() && !TableWindowState::Current().ShowRecordCount)
        ClearStatusText(SessionAnnouncer());
    // Whether a child window is shown is part of the state the commands follow.
    ApplyDocumentState(DocumentCommandState::Describe(HasActiveChild()));
}

void frmMDImain::ApplyDocumentState(const DocumentCommandState& d) {
    // An open document gets the Window colour role; anything else the inactive title bar's.
    frame_->SetBackColorRole(d.backColor == CommandColor::Window
                                 ? QStringLiteral("Window")
                                 : QStringLiteral("InactiveTitleBar"));
    tabs_->MainNetlistItem()->setEnabled(d.mainNetlistItemEnabled);
    enabling_->ApplyCommandStates(d);
    frame_->ApplyEdges(d);
    if (d.documentOpen) {
        panels_[0]->setFixedWidth(TwipsToPixelsX(1500, this));
        // Panel 1 gets the program's short name and panel 2 the full path; with no document both
        // are cleared.
        SetPanelText(1, ShownName(GetProgramShortName(d.documentPath.FileName())));
        SetPanelText(2, d.documentPath.Shown());
    } else {
        SetPanelText(1, QString());
        SetPanelText(2, QString());
    }
    frame_->TabStrip()->setVisible(d.tabStripShown);
}

// ---------------------------------------------------------------------------------------------
// Placement and edges

void frmMDImain::RestoreMainWindowPlacement() {
    // The text after the tab is shown as the item's shortcut label.
    menus_->mnuExit->setText(QStringLiteral("E&xit\tAlt+F4"));
    MainWindowPlacement::Restore(*this);
}

void frmMDImain::SizeNetlistTabs() { frame_->SizeNetlistTabs(); }

void frmMDImain::LayoutMainWindowEdges() { frame_->LayoutEdges(); }

// ---------------------------------------------------------------------------------------------
// Progress window and the clipboard commands

void frmMDImain::ShowProgress(const QString& caption, int maximum) {
    // Made on first use and then reused; once CloseProgress has deleted it the pointer is null,
    // and the next call makes a new window.
    if (!progress_) progress_ = new frmProgress(this);
    progress_->ShowWith(caption, maximum);
}

void frmMDImain::SetProgressValue(int value) {
    // With no progress window only the pending painting is done.
    if (progress_) progress_->progressBar()->setValue(value);
    // The step that reports runs outside the event loop: the bar and the status line paint now.
    PaintPending();
}

void frmMDImain::CloseProgress() {
    // The guarded pointer turns null when its window is deleted, and deleting null does nothing.
    delete progress_.data();  // unloading an unloaded window does nothing
}

void frmMDImain::HoldClipboardCommands(bool held) { clipboardCommands_->SetHeld(held); }
