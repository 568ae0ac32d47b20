// The about box, the memory status window, the debug window and the progress window (also its
// close by the document reader), as real widgets offscreen.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <optional>

#include "DialogScript.h"
#include "QueuedSteps.h"
#include "RecordingLauncher.h"
#include "ShellTestSupport.h"
#include "editors/common/IDetailForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/MemoryProbe.h"
#include "platform/MemoryStatus.h"
#include "platform/Paths.h"
#include "platform/SerialLink.h"
#include "platform/widgets/FixedDialog.h"
#include "platform/widgets/QtPrompter.h"
#include "shell/NewsWindowStages.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmA.h"
#include "shell/frmAbout.h"
#include "shell/frmMem.h"
#include "shell/frmNews.h"
#include "shell/frmPrivilege.h"
#include "shell/frmProgress.h"
#include "shell/frmSystemInfo.h"

namespace {

using SmallWindows = ShellTest;

TEST_F(SmallWindows, AboutBoxShowsReleaseAndBuildAndReopensWhereItWasMoved) {
    auto* about = new frmAbout(&W());
    EXPECT_EQ(about->windowTitle(), "About VORN-QEX");
    EXPECT_EQ(about->TableIndex, -1);
    EXPECT_EQ(Child<QLabel>(about, "lblVersion")->text(), "Release:  1j");
    EXPECT_EQ(Child<QLabel>(about, "lblBuild")->text(), "Build: 6.0.293");
    EXPECT_TRUE(Child<QPushButton>(about, "cmdOK")->isDefault());
    about->show();
    about->move(123, 77);
    // The window is moved after it is shown, so the position kept is the one it has when Escape
    // closes it; the second instance below must come back there.
    QTest::keyClick(about, Qt::Key_Escape);  // OK is also the cancel button
    EXPECT_FALSE(about->isVisible());
    // Deleting the first box before building the second shows that the position outlives the
    // widget instead of being read from a live window.
    delete about;

    // This second box is built but never shown, so its pos() can only come from what construction
    // restores.
    frmAbout again(&W());
    EXPECT_EQ(again.pos(), QPoint(123, 77));
}

TEST_F(SmallWindows, SystemInfoShowsThisComputerAndStartsNoProgram) {
    // The launcher records program starts in `started`. Together with the path saved in the
    // settings below, it shows that the System Info button builds its own page instead of starting
    // that program.
    RecordingLauncher launcher;
    // A program named in the settings is not started for it.
    SettingsStore::SaveSetting("VORN-QEX", "System Info", "Path", "/usr/bin/sysinfo-tool");
    // Giving port 1 the device path /dev/null makes the "Download port" row predictable. The
    // expected text joins the port name, the path and the access verdict.
    SerialLink::SetDevicePath(1, "/dev/null");
    // The about box is opened through the menu action, so the test does not hold it. It is found
    // among the top-level widgets, and the loop keeps the last match.
    Item("mnuAboutVORN")->trigger();
    frmAbout* about = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<frmAbout*>(top)) about = found;
    }
    ASSERT_TRUE(about);
    {
        // The braces end the script right after the click, so it covers only what the click
        // raises.
        PromptScript prompts;  // no message box
        QTest::mouseClick(Child<QPushButton>(about, "cmdSysInfo"), Qt::LeftButton);
    }
    // The info page is looked up as a child of the about box, not among the top-level windows.
    auto* page = about->findChild<frmSystemInfo*>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(launcher.started.isEmpty());

    // The first column is keyed to the second so that each check goes by row label and does not
    // depend on the order of the rows.
    QMap<QString, QString> values;
    const QTableWidget* grid = page->Grid();
    for (int r = 0; r < grid->rowCount(); ++r) {
        values.insert(grid->item(r, 0)->text(), grid->item(r, 1)->text());
    }
    EXPECT_EQ(values.value("System"), QSysInfo::prettyProductName());
    // Kernel, processor and memory are checked with contains(), because their rows carry more text
    // than the bare Qt value.
    EXPECT_TRUE(values.value("Kernel").contains(QSysInfo::kernelVersion()));
    EXPECT_TRUE(values.value("Processor").contains(QSysInfo::currentCpuArchitecture()));
    EXPECT_TRUE(values.value("Memory").contains(" in all, "));
    EXPECT_EQ(values.value("Qt version"), qVersion());
    EXPECT_EQ(values.value("Program folder"), Paths::ProgramDir().Text());
    EXPECT_EQ(values.value("Download port"), "COM1, /dev/null: you may open it");
    // The machine's serial ports are not known to the test. Either a singular "Serial port" row
    // exists, or the plural row reads "none found".
    EXPECT_TRUE(values.contains("Serial port") || values.value("Serial ports") == "none found");
    // The path is inside a fresh temporary folder and is never created, which gives the verdict
    // "not present".
    EXPECT_EQ(frmSystemInfo::PortAccess(TestEnv::NewTempDir() + "/ttyUSB9"), "not present");
    about->close();
}

// Memory figures of the test's choosing.
class FixedMemory final : public MemoryProbe {
public:
    // Returns whatever the test stored in Figures, so the window shows fixed numbers instead of
    // the machine's own.
    MemoryStatus Read() override { return Figures; }
    // These must be set before frmMem is constructed. The probe is uninstalled right after
    // construction, and the grid still shows these values.
    MemoryStatus Figures;
};

TEST_F(SmallWindows, MemoryStatusFormatsTheFigures) {
    FixedMemory probe;
    MemoryStatus& fake = probe.Figures;
    fake.memoryLoad = 45;
    // This is 2^33 bytes. It is expected back with thousands separators as "8,589,934,592".
    fake.totalPhys = 8589934592ULL;
    fake.availPhys = 4724464026ULL;
    fake.totalVirtual = 1234;
    fake.availVirtual = 999;
    // The optional lets the service go before the test ends. Calling reset() right after the
    // window is built proves that the window reads the probe only while it is being constructed.
    std::optional<ScopedService<MemoryProbe>> installed(std::in_place, &probe);
    frmMem window;
    installed.reset();
    QTableWidget* grid = window.Grid();
    // Row 0 is a header with "Description" in column 1 and "Bytes" in column 2. Rows 1 to 7 carry
    // the figures, and column 0 is empty in every row.
    ASSERT_EQ(grid->rowCount(), 8);
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(window.windowTitle(), "Memory Status");
    // These are the expected column-2 texts by row. Row 1 is the load with one decimal (45 gives
    // "45.0%"). Rows 2 and 3 are physical bytes with commas. Rows 4 and 5 are empty. Rows 6 and 7
    // are the virtual figures, for example 1234 gives "1,234".
    const QStringList expected = {"Bytes", "45.0%", "8,589,934,592", "4,724,464,026",
                                  "",      "",      "1,234",         "999"};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(grid->item(r, 2)->text(), expected[r]) << r;
        EXPECT_EQ(grid->item(r, 0)->text(), "") << r;
    }
    EXPECT_EQ(grid->item(0, 1)->text(), "Description");
    EXPECT_EQ(grid->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(grid->item(7, 1)->text(), "Available virtual memory");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 0);
    // A load below 1 has no leading zero: 0.5 gives ".5%". A full load keeps the decimal: 100
    // gives "100.0%".
    EXPECT_EQ(frmMem::FormatLoad(0.5), ".5%");
    EXPECT_EQ(frmMem::FormatLoad(100), "100.0%");

    // The system's own figures hang together.
    const MemoryStatus real = MemoryStatus::Read();
    // The machine's real figures are checked only for consistency with each other, never for their
    // values.
    EXPECT_GT(real.totalPhys, 0u);
    EXPECT_LE(real.availPhys, real.totalPhys);
    EXPECT_LE(real.memoryLoad, 100u);
    EXPECT_LE(real.availVirtual, real.totalVirtual);
}

TEST_F(SmallWindows, DebugWindowTracesTeardownWhileOn) {
    UseStubTableForms();
    frmA debug;
    EXPECT_EQ(debug.windowTitle(), "Debug Window");
    QAction* on = debug.findChild<QAction*>("On");
    QAction* off = debug.findChild<QAction*>("Off");
    QAction* clear = debug.findChild<QAction*>("Clear");
    auto* list = debug.findChild<QListWidget*>("lstA");
    ASSERT_TRUE(on && off && clear && list);
    EXPECT_EQ(on->toolTip(), "Activate Debug Window");
    EXPECT_EQ(off->toolTip(), "Deactivate Debug Window");
    EXPECT_EQ(clear->toolTip(), "Clear Debug Window");

    list->addItem("old");
    // Switching on empties the list (the "old" line goes) and turns on teardown tracing in the
    // session announcer.
    on->trigger();
    EXPECT_TRUE(SessionAnnouncer().TracesTeardown());
    EXPECT_EQ(list->count(), 0);
    QString path = CopyFixture("two_variants.qvf");
    // While tracing is on, opening and closing one document must append lines to the list, at
    // least one of which starts with "Destroying: ".
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    SessionDocumentKeeper::Close();
    // The count is kept so the off phase can show that nothing more is appended.
    const int lines = list->count();
    ASSERT_GT(lines, 0);
    EXPECT_EQ(list->findItems("Destroying: ", Qt::MatchStartsWith).isEmpty(), false);

    // Switching off keeps the lines already shown. A second open and close then adds nothing.
    off->trigger();
    EXPECT_FALSE(SessionAnnouncer().TracesTeardown());
    EXPECT_EQ(list->count(), lines);
    SessionDocumentKeeper::Open(SystemPath(path), false);
    SessionDocumentKeeper::Close();
    EXPECT_EQ(list->count(), lines);
    // Clear empties the list whether tracing is on or off.
    clear->trigger();
    EXPECT_EQ(list->count(), 0);

    debug.resize(400, 300);
    debug.show();
    // A 400 by 300 window gives a 350 by 250 list: once shown, the list is 50 pixels smaller than
    // the window in each direction.
    EXPECT_EQ(list->geometry().width(), 350);
    EXPECT_EQ(list->geometry().height(), 250);
}

TEST_F(SmallWindows, ProgressWindowIsCentredModelessAndOnlyTheProgramClosesIt) {
    // The window is created as a child of the main window named "frmProgress", which is how it is
    // looked up here and after it closes.
    W().ShowProgress("Importing Old Archive", 13);
    auto* progress = W().findChild<frmProgress*>("frmProgress");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->TableIndex, -1);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(progress->isModal());
    EXPECT_EQ(progress->windowTitle(), "Importing Old Archive");
    // It has no close or min/max buttons, and equal minimum and maximum sizes, so the user can
    // neither close nor resize it.
    EXPECT_FALSE(progress->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(progress->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(progress->minimumSize(), progress->maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A Manhattan distance of at most 2 pixels from the centre of the primary screen's available
    // area allows for rounding.
    EXPECT_LE((progress->frameGeometry().center() - screen.center()).manhattanLength(), 2);

    auto* bar = progress->findChild<QProgressBar*>("progressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 13);
    W().SetProgressValue(8);
    EXPECT_EQ(bar->value(), 8);

    // Neither Escape nor close() hides it: only CloseProgress takes it down.
    QTest::keyClick(progress, Qt::Key_Escape);
    progress->close();
    EXPECT_TRUE(progress->isVisible());

    W().ShowProgress("Loading Data Tables...", 5);  // shown again: the same window, restarted
    EXPECT_EQ(W().findChildren<frmProgress*>().size(), 1);
    // The `bar` pointer taken earlier is still valid, which shows the same window was reused. The
    // bar is back at 0, and its maximum is the new 5.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->maximum(), 5);
    W().CloseProgress();
    // After CloseProgress the window is no longer among the main window's children, not merely
    // hidden.
    EXPECT_EQ(W().findChild<frmProgress*>("frmProgress"), nullptr);
}

// The test compile's stages, as its command shows them: "Processing ..." over the main window, a
// fixed tool window with the stage's text, its progress bar only while the new sequence is
// written, and gone when the compile ends.
TEST_F(SmallWindows, ProcessingWindowShowsTheTestCompileStages) {
    // The optional lets the stages object end inside the test. The news window is loaded for as
    // long as the object lives, and destroying it unloads the window, so Loaded() then returns
    // null.
    std::optional<NewsWindowStages> shown(std::in_place, &W());
    // The window is driven through the ITestCompileStages interface, the same way the compile
    // drives it.
    ITestCompileStages& stages = *shown;
    frmNews* news = frmNews::Loaded();
    ASSERT_NE(news, nullptr);
    EXPECT_TRUE(news->isVisible());
    EXPECT_EQ(news->windowTitle(), "Processing ...");
    EXPECT_TRUE(news->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(news->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(news->lblMsg->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(news->ProgressBar1->isHidden());
    EXPECT_EQ(news->minimumSize(), news->maximumSize());

    stages.Show("Getting Netlists");
    EXPECT_EQ(news->Message(), "Getting Netlists");
    // Show changes only the message. The bar stays hidden until StartProgress shows it with its
    // maximum (7), and SetProgress then moves it to 3.
    EXPECT_TRUE(news->ProgressBar1->isHidden());
    stages.StartProgress("Creating New Sequence Table ...", 7);
    stages.SetProgress(3);
    EXPECT_EQ(news->Message(), "Creating New Sequence Table ...");
    EXPECT_FALSE(news->ProgressBar1->isHidden());
    EXPECT_EQ(news->ProgressBar1->maximum(), 7);
    EXPECT_EQ(news->ProgressBar1->value(), 3);

    shown.reset();
    EXPECT_EQ(frmNews::Loaded(), nullptr);
}

// Whoever shows the progress window closes it: a read in between leaves it up.
TEST_F(SmallWindows, AReadLeavesTheProgressWindowToWhoShowedIt) {
    W().ShowProgress("Loading Data Tables...", 10);
    ASSERT_NE(W().findChild<QWidget*>("frmProgress"), nullptr);
    QString path = CopyFixture("empty.qvf");
    // Opening a document while the progress window is up. RunQueuedSteps then runs the read's
    // deferred work, so anything that work would do to the window has already happened before the
    // check.
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    RunQueuedSteps();
    EXPECT_NE(W().findChild<QWidget*>("frmProgress"), nullptr);
    W().CloseProgress();
    EXPECT_EQ(W().findChild<QWidget*>("frmProgress"), nullptr);
    // The window is already gone, so this second call must be harmless.
    W().CloseProgress();  // closing a closed window does nothing
}

// Each case opens a modal dialog, and its call returns only once the dialog is closed. A
// zero-delay timer queued beforehand therefore runs inside the dialog's event loop. It waits up to
// 2 seconds for the modal widget and checks its title, and that its width is at least the width
// the title bar needs. It then closes the dialog.
TEST_F(SmallWindows, DialogsAreWideEnoughForTheirWholeTitles) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "TITLES.qvf"));
    QtPrompter boxes;
    const struct {
        const char* title;
        std::function<void()> show;  // returns when the dialog is closed
    } cases[] = {
        {"Add New Connector",
         [] { DetailFormOf(*State().MainNetlist()->ConnectorTable)->ShowModal(); }},
        {"No Row Selected",
         [&boxes] {
             boxes.ShowMessage({"Select row to delete", MsgButtons::OKOnly, MsgIcon::Exclamation,
                                "No Row Selected"});
         }},
        {"Editing in Process",
         [&boxes] {
             boxes.ShowMessage({"New data will be lost.", MsgButtons::OKCancel, MsgIcon::None,
                                "Editing in Process"});
         }},
        {"VORN Privilege Mode:", [this] { frmPrivilege::Login(&W()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        bool seen = false;
        // The timer is queued before c.show(), so it fires from the modal loop that show starts.
        // Capturing `seen` and `c` by reference works because the loop ends before they go out of
        // scope.
        QTimer::singleShot(0, [&seen, &c] {
            QWidget* dialog = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&dialog] { return (dialog = QApplication::activeModalWidget()) != nullptr; },
                2000));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            seen = true;
            EXPECT_EQ(dialog->windowTitle(), c.title);
            EXPECT_GE(dialog->width(), TitleBarWidth(dialog));
            // Message boxes are closed by their first button and all other dialogs by reject(), so
            // each show() call returns.
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                box->buttons().first()->click();
            } else {
                static_cast<QDialog*>(dialog)->reject();
            }
        });
        c.show();
        // If `seen` is still false here, no modal dialog appeared within the wait.
        EXPECT_TRUE(seen);
    }
}

}  // namespace
