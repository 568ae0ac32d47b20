// Tools > Compile and Tools > Download on the real main window, with the real compiler.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "../compile/PseudoTerminal.h"
#include "CompileDownloadFixture.h"
#include "ControlRegistry.h"
#include "DocumentTestAccess.h"
#include "FileRefusals.h"
#include "OneWireNetlist.h"
#include "PipeWatchdog.h"
#include "ScopedSystemFolders.h"
#include "ShellTestSupport.h"
#include "TestEnv.h"
#include "compile/windows/frmCompiler.h"
#include "compile/windows/frmDownload.h"
#include "document/modProgramFile.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/ScratchFolder.h"
#include "platform/SystemPath.h"
#include "shell/SessionDocumentKeeper.h"
#include "stdfile/RegularFileReader.h"
#include "stdfile/RegularFileWriter.h"

namespace {

TEST_F(CompileDownloadCommands, CompileTwiceThenDownload) {
    const QString path = OpenOneWireJob("my job.qvf");
    const QString program = StripExtension(path) + ".bin";
    QFile::remove(program);
    W().UpdateControls();
    EXPECT_FALSE(Item("mnuDownload")->isEnabled());
    EXPECT_FALSE(Button("Download")->isEnabled());

    Item("mnuCompile")->trigger();
    Item("mnuCompile")->trigger();
    EXPECT_EQ(compiles, 2);
    EXPECT_EQ(controls, 2);  // a new window, and so a new control, for each run
    EXPECT_EQ(kinds, QList<CompileKind>({CompileKind::Program, CompileKind::Program}));
    ASSERT_TRUE(QFile::exists(program)) << lastStatus.toStdString();
    EXPECT_FALSE(State().ChangedSinceCompile());
    EXPECT_TRUE(Item("mnuDownload")->isEnabled());
    EXPECT_TRUE(Button("Download")->isEnabled());

    // Right after a compile: no question.
    EXPECT_TRUE(W().Tools().mnuDownload_Click());
    EXPECT_EQ(downloads, 1);

    // After an edit: the question, Cancel preselected; Cancel shows no window.
    SetModified(true);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, "Do you want to proceed with download?", MsgIcon::None,
                          "Data has changed since last compile");
    Button("Download")->trigger();
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(prompts.Boxes()[0].defaultButton, 2);
    EXPECT_EQ(downloads, 1);
}

// The program file deleted outside the program after a compile: Download stays offered, from the
// Tools menu as from the toolbar, and says the file is missing and what to do.
TEST_F(CompileDownloadCommands, DownloadAfterTheProgramFileWentSaysItIsMissing) {
    const QString path = OpenOneWireJob("GONE.qvf");
    const QString program = StripExtension(path) + ".bin";
    QMenu* tools = Item("mnuTools")->menu();
    QMenuBar* bar = W().menuBar();
    const auto openTools = [&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Item("mnuTools")).center());
        return QTest::qWaitFor([&] { return tools->isVisible(); }, 2000);
    };
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "the Tools menu" : "the toolbar");
        Item("mnuCompile")->trigger();
        ASSERT_TRUE(QFile::exists(program)) << lastStatus.toStdString();
        ASSERT_TRUE(Item("mnuDownload")->isEnabled());
        ASSERT_TRUE(Button("Download")->isEnabled());
        ASSERT_TRUE(QFile::remove(program));
        const int before = downloads;
        if (fromMenu) {
            ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
            ASSERT_TRUE(openTools());
            EXPECT_TRUE(Item("mnuDownload")->isEnabled());
            EXPECT_TRUE(Button("Download")->isEnabled());
            tools->setActiveAction(Item("mnuDownload"));
            QTest::keyClick(tools, Qt::Key_Return);
        } else {
            Button("Download")->trigger();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return downloads == before + 1; }, 5000));
        EXPECT_EQ(lastDownloadStatus, "The program file '" + program + "' is missing.");
        EXPECT_EQ(lastReason,
                  "It was deleted or moved outside the program after the compile. Compile the "
                  "document again (Tools > Compile), then download.");
        EXPECT_TRUE(Item("mnuDownload")->isEnabled());
        EXPECT_TRUE(Button("Download")->isEnabled());
    }
}

// A compiled document opened from a folder the user may not write to downloads the program it
// carries, from where the program was kept.
TEST_F(CompileDownloadCommands, DownloadSendsTheProgramOfADocumentInAReadOnlyFolder) {
    PseudoTerminal pty;
    ASSERT_GE(pty.master, 0);
    SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1", pty.slavePath);
    QString path = CopyFixture("program.qvf", "JOB.qvf");
    FileRefusals refusals;
    refusals.Refuse(QFileInfo(path).absolutePath(), FileAccess::Mode::Write, EACCES);
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    EXPECT_FALSE(QFileInfo::exists(StripExtension(path) + ".bin"));
    QFile kept(ProgramFile(State().ProgramCache(), SystemPath(path)).Text());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray program = kept.readAll();
    ASSERT_FALSE(program.isEmpty());

    State().ReadCompileMarks(State().LastCompileDate(), false);
    EXPECT_TRUE(W().Tools().mnuDownload_Click());
    EXPECT_EQ(pty.ReadAvailable(), program);
}

// A link planted at the document's program file is never read through, however late it comes:
// Download names it and sends nothing down the line, and Save keeps nothing from it: the program
// it keeps is the one the document's file holds.
TEST_F(CompileDownloadCommands, ALinkAtTheProgramFileIsNeitherSentNorSaved) {
    PseudoTerminal pty;
    ASSERT_GE(pty.master, 0);
    SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1", pty.slavePath);
    const QString path = OpenCompiledJob();
    ASSERT_TRUE(Button("Download")->isEnabled());
    const QString program = StripExtension(path) + ".bin";
    ASSERT_TRUE(QFileInfo(program).isFile());
    const QByteArray stored = [&] {
        QFile file(program);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Put in the program's place after the open, as another user of the folder could.
    const QString foreign = TestEnv::NewTempDir() + "/notes.txt";
    const QByteArray text = QByteArray(200, 'n') + "secret\n";
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    ASSERT_TRUE(QFile::remove(program));
    ASSERT_TRUE(QFile::link(foreign, program));

    Button("Download")->trigger();
    ASSERT_EQ(downloads, 1);
    EXPECT_EQ(lastReason, program +
                              " is a symbolic link, not a program file: nothing was sent. Move "
                              "or rename it, then compile the document again.");
    EXPECT_EQ(pty.ReadUpToNow(), QByteArray());

    SetModified(true);
    Item("mnuSave")->trigger();
    EXPECT_FALSE(IsModified());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_FALSE(bytes.contains("secret"));
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("e70301000000010000000000") + stored));
    EXPECT_TRUE(QFileInfo(program).isSymLink());
}

// Only a compile that wrote a program makes the program current: after a change, Download of
// the program the document carries asks first, and says why in its text; a failed compile then
// leaves no program to send.
TEST_F(CompileDownloadCommands, AChangeAsksBeforeDownloadAndAFailedCompileLeavesNoProgram) {
    // A document opened from a folder the user may not write to keeps its program elsewhere,
    // where a compile does not remove it.
    QString path = CopyFixture("program.qvf", "JOB.qvf");
    FileRefusals refusals;
    refusals.Refuse(QFileInfo(path).absolutePath(), FileAccess::Mode::Write, EACCES);
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    State().ReadCompileMarks(State().LastCompileDate(), false);  // as saved right after its compile
    W().UpdateControls();
    ASSERT_TRUE(Button("Download")->isEnabled());

    // The change: a pin on a connector the document lacks, which the compile refuses.
    CNetList& main = *State().MainNetlist();
    const int r = main.PinTable->gridarray.AppendRow();
    main.PinTable->gridarray.Set(r, CPinTable::colConnector, Variant(QStringLiteral("J9")));
    main.PinTable->gridarray.Set(r, CPinTable::colPin, Variant(QStringLiteral("1")));
    main.PinTable->gridarray.Set(r, CPinTable::colWire, Variant(QStringLiteral("W1")));
    SetModified(true);
    ASSERT_TRUE(State().ChangedSinceCompile());

    W().activateWindow();
    QApplication::setActiveWindow(&W());
    W().UpdateControls();
    ASSERT_TRUE(Button("Download")->isEnabled());
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel, "Do you want to proceed with download?",
                              MsgIcon::None, "Data has changed since last compile");
        Button("Download")->trigger();
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        // A window system may cut the title: the text gives the reason as well.
        EXPECT_TRUE(prompts.Boxes()[0].text.contains("\nData has changed since last compile"));
    }
    EXPECT_EQ(downloads, 0);

    Item("mnuCompile")->trigger();
    ASSERT_EQ(compiles, 1);
    EXPECT_FALSE(lastStatus.contains("Errors: 0")) << lastStatus.toStdString();
    EXPECT_TRUE(State().ChangedSinceCompile());
    W().UpdateControls();
    EXPECT_FALSE(Button("Download")->isEnabled());
    EXPECT_FALSE(Item("mnuDownload")->isEnabled());
}

// A run that ended at the "Compilation Failed!" box ends there: no totals that read as a
// clean compile follow what went wrong.
TEST_F(CompileDownloadCommands, ARunEndedAtAFailureBoxShowsNoTotals) {
    OpenOneWireJob("FAILED.qvf");
    // A text where a number belongs, as a pasted row held it.
    State().MainNetlist()->ConnectorTable->gridarray.Set(1, CConnectorTable::colSwitches,
                                                         Variant(QString()));
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Compilation Failed!\r\nType mismatch");
        QTest::keyClick(&W(), Qt::Key_F1, Qt::ControlModifier);
    }
    ASSERT_EQ(compiles, 1);
    const std::string shown = lastStatus.toStdString();
    EXPECT_TRUE(lastStatus.contains("\nCompilation Failed!\nType mismatch")) << shown;
    EXPECT_FALSE(lastStatus.contains("Errors:")) << shown;
    EXPECT_FALSE(lastStatus.contains("Warnings:")) << shown;
}

// A sequence that tests a netlist the document lacks stops the compile, and the window names
// the netlists it means; a step whose netlist parameter is empty names none, so the window names
// its row.
TEST_F(CompileDownloadCommands, AnAbortedCompileNamesTheMissingNetlists) {
    const QString aborted =
        "Compilation aborted. All netlists referrenced \nin the Sequence Table are not present.";
    const QString enter =
        " have an empty netlist parameter: enter the netlist to test in the Parameter column of "
        "the Sequence window, then compile again.";
    const struct {
        const char* what;
        std::vector<std::array<const char*, 3>> steps;  // after step 1, TEST MAIN
        QString shown;
    } cases[] = {
        {"two netlists the document lacks",
         {{"2", "TEST", "VAR7"}, {"3", "TEST", "VAR9"}},
         aborted + "\nNot present: VAR7, VAR9"},
        {"an empty parameter",
         {{"2", "CONTINUITY", ""}},
         aborted +
             "\nSequence row 2 (step 2, CONTINUITY) has an empty netlist parameter: enter the "
             "netlist to test in the Parameter column of the Sequence window, then compile "
             "again."},
        {"both, and more empty rows than are named",
         {{"2", "TEST", "VAR7"},
          {"3", "NET", ""},
          {"4", "NET", ""},
          {"5", "NET", ""},
          {"6", "NET", ""},
          {"7", "NET", ""},
          {"8", "NET", ""},
          {"9", "NET", ""},
          {"10", "NET", ""},
          {"11", "NET", ""},
          {"12", "NET", ""},
          {"13", "SHORT", " "},
          {"14", "AUTO", ""}},
         aborted +
             "\nNot present: VAR7\nSequence rows 3 (step 3, NET), 4 (step 4, NET), 5 (step 5, "
             "NET), 6 (step 6, NET), 7 (step 7, NET), 8 (step 8, NET), 9 (step 9, NET), 10 (step "
             "10, NET), 11 (step 11, NET), 12 (step 12, NET) and 1 more" +
             enter},
    };
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenOneWireJob("MISSING.qvf");
        for (const auto& step : c.steps) {
            AppendTextRow(*State().MainNetlist()->SequenceTable, {step[0], step[1], step[2]});
        }
        const int before = compiles;
        QTest::keyClick(&W(), Qt::Key_F1, Qt::ControlModifier);
        ASSERT_EQ(compiles, before + 1);
        EXPECT_EQ(lastStatus, c.shown);
        SessionDocumentKeeper::Close();
    }
}

// Where the compiler's line counts a group or names no pin, the compile window says what it is
// about: the group by the name the user gave it, the pins without a test point (the first ten and
// how many more). The listing keeps the compiler's lines alone.
TEST_F(CompileDownloadCommands, CompileMessagesNameTheGroupAndThePinsTheyMean) {
    const QString path = OpenOneWireJob("GROUPS.qvf");
    CNetList& main = *State().MainNetlist();
    State().ParamList().SetVal("CompWarnings", Variant(true));
    AppendTextRow(*main.ConnectorTable, {"J3", "12", "0"});
    for (int k = 1; k <= 6; ++k) {
        const QString wire = "W" + QString::number(k + 1);
        AppendTextRow(*main.WireTable, {wire, "RED", ""});
        AppendTextRow(*main.PinTable, {"J3", QString::number(2 * k - 1), wire});
        AppendTextRow(*main.PinTable, {"J3", QString::number(2 * k), wire});
    }
    AppendTextRow(*main.GroupTable, {"G2", "J3", "1"});
    AppendTextRow(*main.GroupTable, {"G2", "J3", "3"});
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QTest::keyClick(&W(), Qt::Key_F1, Qt::ControlModifier);
    ASSERT_EQ(compiles, 1);
    const std::string shown = lastStatus.toStdString();
    EXPECT_TRUE(lastStatus.contains(
        "WARNING - All pins have not been assigned to Fixture pins\n    12 pins of the Pins table "
        "of netlist MAIN have no row in the Fixture table, so no test point: J3 pin 1 (row 3), J3 "
        "pin 2 (row 4), J3 pin 3 (row 5), J3 pin 4 (row 6), J3 pin 5 (row 7), J3 pin 6 (row 8), "
        "J3 pin 7 (row 9), J3 pin 8 (row 10), J3 pin 9 (row 11), J3 pin 10 (row 12) and 2 more. "
        "Give them test points in the Fixture table (or with AutoGen), then compile again.\n"))
        << shown;
    static const QRegularExpression groupLine(
        "ERROR - Conn\\. J3 Pin 2 not found in Fix\\. table to output Group \\d+\n    The number "
        "after \"Group\" counts groups; it is no group's name\\. Pin 2 of J3 is wired to group "
        "G2 \\(row 1\\) of the Groups table of netlist MAIN\\.\n    Pin 2 of J3 has no row in the "
        "Fixture table, so it has no test point: give it one in the Fixture table \\(or with "
        "AutoGen\\), then compile again\\.\n");
    EXPECT_TRUE(groupLine.match(lastStatus).hasMatch()) << shown;
    // The listing holds the compiler's lines, none of the window's.
    QFile listing(StripExtension(path) + ".dgn");
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    const QByteArray listed = listing.readAll();
    EXPECT_TRUE(listed.contains("All pins have not been assigned to Fixture pins"));
    EXPECT_FALSE(listed.contains("Fixture table, so")) << listed.toStdString();
    EXPECT_FALSE(listed.contains("counts groups")) << listed.toStdString();
}

// A long result is read in a compile window the user makes larger or maximizes: its status box
// follows the window's size and holds more lines, OK stays centred under it.
TEST_F(CompileDownloadCommands, TheCompileWindowGrowsAndItsStatusBoxFollows) {
    OpenOneWireJob("LONG.qvf");
    // Twelve wires with one end each: three lines each, far more than the designed size shows.
    CNetList& main = *State().MainNetlist();
    AppendTextRow(*main.ConnectorTable, {"J2", "12", "0"});
    for (int k = 1; k <= 12; ++k) {
        const QString wire = "W" + QString::number(k + 1);
        AppendTextRow(*main.WireTable, {wire, "RED", ""});
        AppendTextRow(*main.PinTable, {"J2", QString::number(k), wire});
    }
    closer_.stop();
    struct Look {
        QSize window;
        QRect box;
        QRect ok;
        int lines = 0;
    };
    // The window, its status box and OK, and how many lines the box holds.
    auto look = [](const frmCompiler& w) {
        const auto* box = w.findChild<QPlainTextEdit*>(QStringLiteral("txtCompilerStatus"));
        const auto* ok = w.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        return Look{w.size(), box->geometry(), ok->geometry(),
                    box->viewport()->height() / box->fontMetrics().lineSpacing()};
    };
    std::optional<Look> designed, grown, maximized;
    QSize screen;
    QSize maximizedFrame;
    int statusLines = 0;
    bool maximizable = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* w = qobject_cast<frmCompiler*>(top);
            if (!w || !w->isVisible()) continue;
            if (maximized) {
                // Seen at every size: OK closes it once the run is over.
                if (CloseWhenOver(*w)) driver.stop();
                return;
            }
            // The totals end the result.
            if (!w->StatusText().contains(QStringLiteral("\nErrors: "))) return;
            statusLines = int(w->StatusText().count(u'\n'));
            maximizable = w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
            designed = look(*w);
            const QSize larger = w->size() + QSize(200, 250);
            w->resize(larger);
            QTest::qWaitFor([&] { return look(*w).box.height() > designed->box.height(); }, 2000);
            grown = look(*w);
            w->setWindowState(Qt::WindowMaximized);
            screen = w->screen()->availableGeometry().size();
            QTest::qWaitFor([&] { return w->frameGeometry().size() == screen; }, 2000);
            maximized = look(*w);
            maximizedFrame = w->frameGeometry().size();
            return;
        }
    });
    driver.start();
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QTest::keyClick(&W(), Qt::Key_F1, Qt::ControlModifier);
    ASSERT_TRUE(designed && grown && maximized);
    EXPECT_TRUE(maximizable);
    EXPECT_GT(statusLines, designed->lines) << "the result should not fit the designed size";
    // Each size's status box and OK as the layout puts them: the box as wide and as high as the
    // window less fixed margins, OK centred that fixed margin above the bottom.
    for (const Look* seen : {&*grown, &*maximized}) {
        EXPECT_NEAR(seen->box.width() - designed->box.width(),
                    seen->window.width() - designed->window.width(), 1);
        EXPECT_NEAR(seen->box.height() - designed->box.height(),
                    seen->window.height() - designed->window.height(), 1);
        EXPECT_NEAR(seen->ok.top() - designed->ok.top(),
                    seen->window.height() - designed->window.height(), 1);
        EXPECT_NEAR(seen->ok.center().x(), seen->window.width() / 2, 1);
        EXPECT_EQ(seen->ok.size(), designed->ok.size());
    }
    EXPECT_EQ(grown->window, designed->window + QSize(200, 250));
    EXPECT_GT(grown->lines, designed->lines);
    EXPECT_EQ(maximizedFrame, screen);
    EXPECT_GT(maximized->lines, grown->lines);
}

// A compile that says more than the window holds: the window says how many messages it left out
// and that the diagnostics file holds them all, the error its totals count among them.
TEST_F(CompileDownloadCommands, MessagesPastTheWindowsLimitAreSaidToBeInTheListing) {
    const QString path = OpenOneWireJob("MANY.qvf");
    // Each netlist's line takes about 32 characters: these pass the window's 50,000.
    for (int n = 1; n <= 1700; ++n) {
        QString name = QStringLiteral("LONGNETLISTNAME%1").arg(n, 5, 10, QLatin1Char('0'));
        ASSERT_TRUE(AddNetlist(State(), name));
    }
    // MAIN is compiled last: its wire with one end is the compile's last error.
    AppendTextRow(*State().MainNetlist()->WireTable, {"W9", "RED", ""});
    AppendTextRow(*State().MainNetlist()->PinTable, {"J1", "2", "W9"});
    Item("mnuCompile")->trigger();
    ASSERT_EQ(compiles, 1);
    const std::string shown = lastStatus.toStdString();
    const QString listing = StripExtension(path) + ".dgn";
    const QRegularExpression note(
        "\n\\.\\.\\. and \\d+ messages more than this window holds: every message of the compile, "
        "the errors and warnings counted below among them, is in the diagnostics file " +
        QRegularExpression::escape(listing) + "\\.\nWarnings: Turned Off\nErrors: [1-9]\\d*$");
    EXPECT_TRUE(note.match(lastStatus).hasMatch()) << shown.substr(shown.size() - 600);
    EXPECT_FALSE(lastStatus.contains("W9")) << "the error is past the limit in this case";
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("W9"));
}

// Files grow no larger than `bytes` while it lasts: a write past that is refused, as a full disk
// refuses it (and the signal such a write sends is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit cap = before_;
        cap.rlim_cur = bytes;
        signal_ = ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    sighandler_t signal_ = SIG_DFL;
};

// A file size limit that refuses the compile's writes: each file it lost is named under the
// compile's own messages with the limit that refused it, and counts as an error, and no program
// is left in place, though the disk took it whole: a compile that ends with an error leaves none.
TEST_F(CompileDownloadCommands, AWriteTheDiskRefusesIsAnErrorThatNamesTheFileLost) {
    const QString reason = QString::fromStdString(std::system_category().message(EFBIG));
    auto lost = [&](const QString& file, rlim_t limit) {
        return "ERROR - Could not write file:  '" + file + "'\nERROR - '" + file +
               "' is incomplete: the system refused a write to it (" + reason +
               "), and the compile's diagnostics from then on are lost. The program may write "
               "no file larger than " +
               QString::number(limit) +
               " bytes: that is the file size limit it was started under (as \"ulimit -f\" "
               "sets it), and it holds in every folder. Start the program without that limit, "
               "then compile again.\n";
    };
    const struct {
        const char* what;
        rlim_t limit;  // the most bytes a file may hold
        bool program;  // the disk took the program whole
        int errors;
    } cases[] = {
        // The program (149 bytes) is written whole; the diagnostics are larger.
        {"the diagnostics", 512, true, 2},
        {"everything", 0, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = OpenOneWireJob();
        const QString base = StripExtension(path);
        const QString bimg = QFileInfo(path).absolutePath() + "/Bimg.dgn";
        const int before = compiles;
        {
            const FileSizeLimit disk(c.limit);
            Item("mnuCompile")->trigger();
        }
        ASSERT_EQ(compiles, before + 1);
        const std::string shown = lastStatus.toStdString();
        EXPECT_TRUE(lastStatus.contains(lost(base + ".dgn", c.limit))) << shown;
        EXPECT_TRUE(lastStatus.contains(lost(bimg, c.limit))) << shown;
        EXPECT_TRUE(lastStatus.endsWith("Errors: " + QString::number(c.errors))) << shown;
        EXPECT_EQ(lastStatus.contains("ERROR - Writing character to binary file\n"), !c.program);
        EXPECT_FALSE(QFileInfo::exists(base + ".bin"));
        SessionDocumentKeeper::Close();
    }
}

// A folder in the place of the program file: the compiler's line, then what stands there and
// what to do, once.
TEST_F(CompileDownloadCommands, AFolderInThePlaceOfTheProgramIsNamed) {
    const QString path = OpenOneWireJob();
    const QString program = StripExtension(path) + ".bin";
    QFile::remove(program);
    ASSERT_TRUE(QDir().mkpath(program));

    Item("mnuCompile")->trigger();
    ASSERT_EQ(compiles, 1);
    EXPECT_TRUE(lastStatus.contains("UNDEFINED TYPE - Can't open output file:  " + program +
                                    "\nUNDEFINED TYPE - '" + program +
                                    "' is a folder, not a file of its own: the compile left it "
                                    "alone and wrote no program. Remove or rename it, then "
                                    "compile again.\n"))
        << lastStatus.toStdString();
    EXPECT_FALSE(lastStatus.contains("a folder of that name")) << lastStatus.toStdString();
    EXPECT_TRUE(QFileInfo(program).isDir());
}

// A link at any of the compile's files (the program, its listing, the writer's log), to a file
// of the user's or to nothing, is treated as a folder there is: named in the compile window as
// an error, nothing written through or over it, the link and what it leads to as they were, and
// no program. Close then leaves the link too.
TEST_F(CompileDownloadCommands, ALinkAtACompileFileStaysALinkThroughTheCompile) {
    const QByteArray precious = "the user's own notes\n";
    auto inTheWay = [](const QString& file, const char* type, const char* wrote) {
        return QStringLiteral(
                   "%1 - '%2' is a symbolic link, not a file of its own: the compile "
                   "left it alone and wrote %3. Remove or rename it, then compile "
                   "again.\n")
            .arg(QLatin1String(type), file, QLatin1String(wrote));
    };
    const struct {
        const char* what;
        const char* name;  // %1: the document's base name
        bool toNothing;    // the link leads nowhere
    } cases[] = {
        {"a link at the program", "%1.bin", false},
        {"a link to nothing at the program", "%1.bin", true},
        {"a link at the listing", "%1.dgn", false},
        {"a link to nothing at the listing", "%1.dgn", true},
        {"a link at the writer's log", "Bimg.dgn", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = OpenOneWireJob();
        const QString at =
            QFileInfo(path).absolutePath() + u'/' + QString::fromLatin1(c.name).arg("JOB");
        const QString target = TestEnv::NewTempDir() + "/notes.txt";
        if (!c.toNothing) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(precious);
        }
        QFile::remove(at);
        ASSERT_TRUE(QFile::link(target, at));

        const int before = compiles;
        Item("mnuCompile")->trigger();
        ASSERT_EQ(compiles, before + 1);
        const std::string shown = lastStatus.toStdString();
        if (at.endsWith(".bin")) {
            EXPECT_TRUE(lastStatus.contains("UNDEFINED TYPE - Can't open output file:  " + at +
                                            "\n" + inTheWay(at, "UNDEFINED TYPE", "no program")))
                << shown;
        } else {
            EXPECT_TRUE(lastStatus.contains("ERROR - Could not open file:  '" + at + "'\n" +
                                            inTheWay(at, "ERROR", "no diagnostic file")))
                << shown;
        }
        EXPECT_FALSE(lastStatus.endsWith("Errors: 0")) << shown;
        EXPECT_TRUE(QFileInfo(at).isSymLink());
        EXPECT_EQ(QFileInfo(at).symLinkTarget(), target);
        if (c.toNothing) {
            EXPECT_FALSE(QFileInfo::exists(target));
        } else {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), precious);
        }
        EXPECT_FALSE(Item("mnuDownload")->isEnabled());

        SessionDocumentKeeper::Close();
        EXPECT_TRUE(QFileInfo(at).isSymLink());
    }
}

// A named pipe as the compiler's registration file, named by the variable or at the default
// place: the compile does not wait on it (a watchdog lets a waiting compile go on, and the test
// fails) and takes the program folder's library.
TEST_F(CompileDownloadCommands, ARegistrationFileThatIsAPipeIsNotWaitedOn) {
    const QString programDir = TestEnv::NewTempDir();
    for (const char* name : {"VORN.SQI", "VORN.DEV", "VORN.MAC"}) {
        ASSERT_TRUE(QFile::copy(TestEnv::ProgramDir() + u'/' + QLatin1String(name),
                                programDir + u'/' + QLatin1String(name)));
    }
    ASSERT_TRUE(QFile::link(VORN_BIN_DIR "/libWVComp.so", programDir + "/libWVComp.so"));
    const QByteArray savedProgramDir = qgetenv("VORN_PROGRAM_DIR");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("VORN_PROGRAM_DIR", programDir.toLocal8Bit());
    ScopedSystemFolders handed;
    handed.Folders().program = SystemPath(programDir);
    const QString pipe = TestEnv::NewTempDir() + "/reg.ini";
    const QString config = TestEnv::NewTempDir();
    ASSERT_TRUE(QDir().mkpath(config + "/VORN-QEX"));
    const QString atDefault = config + "/VORN-QEX/WVComp.reg.ini";
    const struct {
        const char* what;
        QString fifo;
        std::function<void()> place;
    } cases[] = {
        {"named by the variable", pipe,
         [&] {
             ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
             qputenv("WVCOMP_REGISTRY", QFile::encodeName(pipe));
         }},
        {"at the default place", atDefault,
         [&] {
             ASSERT_EQ(::mkfifo(QFile::encodeName(atDefault).constData(), 0600), 0);
             qunsetenv("WVCOMP_REGISTRY");
             qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(c.place());
        PipeWatchdog watchdog(QFile::encodeName(c.fifo), std::chrono::seconds(20));
        const QString program = StripExtension(OpenOneWireJob()) + ".bin";
        const int before = compiles;
        Item("mnuCompile")->trigger();
        watchdog.Stop();
        EXPECT_FALSE(watchdog.Fired()) << "the compile waited on the pipe";
        EXPECT_EQ(compiles, before + 1);
        EXPECT_TRUE(QFileInfo(program).isFile()) << lastStatus.toStdString();
        SessionDocumentKeeper::Close();
    }
    qputenv("XDG_CONFIG_HOME", savedConfig);
    qputenv("VORN_PROGRAM_DIR", savedProgramDir);
}

// The compiler library that is no file: named by the registration file, or at libWVComp.so in
// the program folder. The compile does not wait on a named pipe (a watchdog lets a waiting load
// go on, and the test fails), loads nothing and says what stands there.
TEST_F(CompileDownloadCommands, ACompilerLibraryThatIsNoFileIsNamedNotLoaded) {
    const QString programDir = TestEnv::NewTempDir();
    for (const char* name : {"VORN.SQI", "VORN.DEV", "VORN.MAC"}) {
        ASSERT_TRUE(QFile::copy(TestEnv::ProgramDir() + u'/' + QLatin1String(name),
                                programDir + u'/' + QLatin1String(name)));
    }
    const QByteArray savedProgramDir = qgetenv("VORN_PROGRAM_DIR");
    qputenv("VORN_PROGRAM_DIR", QFile::encodeName(programDir));
    // The session's program folder, as the program's session finds it at start.
    ScopedSystemFolders handed;
    handed.Folders().program = SystemPath(programDir);
    const QString atProgramDir = programDir + "/libWVComp.so";
    const QString registered = TestEnv::NewTempDir() + "/libWVComp.so";
    const QString pipe = TestEnv::NewTempDir() + "/pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString noRegistry = TestEnv::NewTempDir() + "/none.ini";
    const struct {
        const char* what;
        QString library;  // where the compile looks for it
        QString registry;
        std::function<bool()> plant;
        const char* kind;
        QString fifo;  // the pipe a load would wait on
    } cases[] = {
        {"a named pipe registered", registered, WriteControlRegistry(registered),
         [&] { return ::mkfifo(QFile::encodeName(registered).constData(), 0600) == 0; },
         "a named pipe", registered},
        {"a named pipe in the program folder", atProgramDir, noRegistry,
         [&] { return ::mkfifo(QFile::encodeName(atProgramDir).constData(), 0600) == 0; },
         "a named pipe", atProgramDir},
        {"a link to a named pipe in the program folder", atProgramDir, noRegistry,
         [&] { return QFile::link(pipe, atProgramDir); }, "a link to a named pipe", pipe},
        {"a link to a device in the program folder", atProgramDir, noRegistry,
         [&] { return QFile::link("/dev/null", atProgramDir); }, "a link to a device", pipe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(atProgramDir);
        QFile::remove(registered);
        ASSERT_TRUE(c.plant());
        qputenv("WVCOMP_REGISTRY", QFile::encodeName(c.registry));
        const QString path = OpenOneWireJob();
        PipeWatchdog watchdog(QFile::encodeName(c.fifo), std::chrono::seconds(10));
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK);
            Item("mnuCompile")->trigger();
            watchdog.Stop();
            ASSERT_EQ(prompts.Boxes().size(), 1u);
            EXPECT_EQ(prompts.Boxes()[0].text,
                      "Compilation Failed!\r\nThe compiler library " + c.library + " is " + c.kind +
                          ", not a file: it was not loaded. Put the compiler library in its "
                          "place, or install the program again.");
        }
        EXPECT_FALSE(watchdog.Fired()) << "the compile waited on the pipe";
        EXPECT_FALSE(QFileInfo::exists(StripExtension(path) + ".bin"));
        SessionDocumentKeeper::Close();
    }
    qputenv("VORN_PROGRAM_DIR", savedProgramDir);
}

// The analyzer's port set to the null device: the download says it is no serial port.
TEST_F(CompileDownloadCommands, DownloadToTheNullDeviceSaysItIsNoSerialPort) {
    SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1", "/dev/null");
    OpenCompiledJob();
    ASSERT_TRUE(Button("Download")->isEnabled());
    Button("Download")->trigger();
    ASSERT_EQ(downloads, 1);
    EXPECT_TRUE(lastReason.startsWith("/dev/null: ")) << lastReason.toStdString();
    EXPECT_TRUE(lastReason.contains("This device is not a serial port"))
        << lastReason.toStdString();
    EXPECT_FALSE(lastReason.contains("stopped working")) << lastReason.toStdString();
}

}  // namespace

namespace {

// A document in a folder whose names the system keeps as bytes that are no UTF-8, named so on
// the command line: it opens, compiles beside itself and saves under its own name, and its name
// reads as the file dialogs show it. No file of another name is made.
TEST_F(CompileDownloadCommands, ADocumentWhoseNameIsNoUtf8IsOpenedCompiledAndSavedAsItself) {
    const QByteArray folder = SystemPath(TestEnv::NewTempDir()).Native() + "/jobs\xfe";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const auto removed =
        qScopeGuard([&] { ScratchFolder::RemoveTree(SystemPath::FromNative(folder)); });
    const QByteArray document = folder + "/bad\xff.qvf";
    {
        QByteArray bytes;
        ASSERT_EQ(
            RegularFileReader(1 << 20).Read(
                QByteArray(VORN_SOURCE_DIR "/tests/document/fixtures/empty.qvf").toStdString(),
                bytes),
            RegularFileReader::Result::Done);
        RegularFileWriter writer;
        ASSERT_EQ(writer.WriteWhole(document.toStdString(), bytes.constData(), bytes.size()),
                  RegularFileWriter::Result::Done);
    }
    const QByteArray before = [&] {
        QByteArray bytes;
        RegularFileReader(1 << 20).Read(document.toStdString(), bytes);
        return bytes;
    }();

    StartSession({SystemPath::FromNative(document).Text()});
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenState() != nullptr; }, 3000));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    EXPECT_EQ(W().windowTitle(), QString::fromUtf8("Quarvel VORN-QEX - bad\xef\xbf\xbd.qvf"));
    EXPECT_EQ(SystemPath(State().DocumentPath().Text()).Native(), document);

    OneWire(*State().MainNetlist());
    QTest::keyClick(&W(), Qt::Key_F1, Qt::ControlModifier);
    ASSERT_EQ(compiles, 1);
    struct stat info {};
    ASSERT_EQ(::stat((folder + "/bad\xff.bin").constData(), &info), 0) << lastStatus.toStdString();
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_TRUE(Item("mnuDownload")->isEnabled());

    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(State().DocumentModified());
    QByteArray saved;
    ASSERT_EQ(RegularFileReader(1 << 20).Read(document.toStdString(), saved),
              RegularFileReader::Result::Done);
    EXPECT_NE(saved, before);
    // Only the document's own files are beside it, each under its own name, and its lock.
    for (const QString& entry : FolderEntries(SystemPath::FromNative(folder))) {
        const QByteArray name = SystemPath(entry).Native();
        EXPECT_TRUE(name.startsWith("bad\xff.") || name == "Bimg.dgn" || name == ".~lock.bad\xff#")
            << name.toStdString();
    }

    // Opened again, from its own name, it holds the wire.
    session_.reset();
    StartSession({SystemPath::FromNative(document).Text()});
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenState() != nullptr; }, 3000));
    EXPECT_EQ(State().MainNetlist()->WireTable->gridarray.RowCount(), 1);
    session_.reset();
}

}  // namespace
