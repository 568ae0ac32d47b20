// File > Import PID and Export PID through the real main window, as a user drives them: the
// menus opened by clicks and keys, the file dialogs and boxes scripted.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <vector>

#include "ScopedFixedClock.h"
#include "SessionDocument.h"
#include "ShellTestSupport.h"
#include "document/modDocumentWriter.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "model/modNetlists.h"
#include "platform/Cp1252.h"
#include "platform/RecordArray.h"
#include "platform/Variant.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/SessionObjects.h"

namespace {

// Set in the child process a test runs itself in.
constexpr char kInChild[] = "VORN_TEST_IN_CHILD";

// Runs this test program again for the one test `test` in a child process, its address space
// capped at 2 GB (where the memory checker allows) and its temporary folder a private one, and
// waits for it until a deadline. True when it passed; `output` receives what it wrote.
bool PassesInChild(const QString& test, QString* output) {
    QTemporaryDir scratch;  // whatever a killed child leaves goes with it
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kInChild), "1");
    env.insert("TMPDIR", scratch.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The address sanitizer reserves far more address space than the cap allows; the deadline
    // still catches a read without end there.
#if !defined(VORN_ADDRESS_SANITIZED)
    child.setChildProcessModifier([] {
        const rlimit cap{rlim_t{2} << 30, rlim_t{2} << 30};
        ::setrlimit(RLIMIT_AS, &cap);
    });
#endif
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
    const bool ended = child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    *output = QString::fromLocal8Bit(child.readAll());
    if (!ended) *output += "\nThe child did not end before its deadline.";
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output->contains("[  PASSED  ] 1 test.");
}

class PidCommandsInMainWindow : public ShellTest {
protected:
    // Everything the user can see of the document: each netlist's tables, cell by cell, the
    // parameters, the tab captions and the modified mark.
    QStringList Snapshot() {
        QStringList seen;
        for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
            seen << "netlist " + netlist->NetlistName() + " type " +
                        QString::number(int(netlist->netlistType));
            for (int16_t k = 1; k <= netlist->GetTableCount() + 1; ++k) {
                const CTable* table = netlist->GetTable(k);
                if (!table) continue;
                const RecordArray& rows = table->gridarray;
                for (int r = 1; r <= rows.RowCount(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < rows.ColumnCount(); ++c) cells << rows.At(r, c).ToString();
                    seen << QString::number(k) + ": " + cells.join(u'|');
                }
            }
        }
        for (const std::shared_ptr<CParameter>& parameter : State().ParamList().m_list) {
            if (parameter) seen << parameter->Name + "=" + parameter->Value.ToString();
        }
        for (int tab = 0; tab < W().TabCount(); ++tab) seen << "tab " + W().TabCaption(tab);
        seen << (IsModified() ? "modified" : "not modified");
        seen << "current " + State().CurrentNetlist()->NetlistName();
        return seen;
    }
    // File > Import PID of `pid`, answering the boxes of `prompts` (scripted by the caller).
    void ImportFrom(const QString& pid, PromptScript& prompts) {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(pid);
        ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_I));
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 2000));
    }
    // File > Export PID into `path`; the text written, or "" when nothing was.
    QString ExportTo(const QString& path) {
        {
            FileDialogScript dialogs;
            dialogs.ExpectSave(path);
            ChooseFrom("mnuFile", Qt::Key_E);
            if (!QTest::qWaitFor([&] { return dialogs.PendingAnswers() == 0; }, 2000)) {
                return QString();
            }
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return Cp1252::Decode(file.readAll());
    }
};

// A document opened from the command line (a double click in a file manager) can be exported
// and imported at once, and still after File > Close answered Cancel.
TEST_F(PidCommandsInMainWindow, ADocumentFromTheCommandLineExportsItsPidFile) {
    const QString path = CopyFixture("two_variants.qvf", "WIRING.qvf");
    StartSession({path});
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenState() != nullptr; }, 3000));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    const QString pidDir = TestEnv::NewTempDir();
    SessionObjects::Current().folders.SetPath(UserFolders::Pid, SystemPath(pidDir));
    EXPECT_TRUE(Item("mnuImportPidFile")->isEnabled());
    EXPECT_TRUE(Item("mnuExportPidFile")->isEnabled());

    const QString exported = ExportTo(pidDir + "/WIRING.pid");
    EXPECT_TRUE(exported.contains("[netlist]\r\nVAR1\r\n")) << exported.toStdString();
    EXPECT_TRUE(exported.contains("[end]")) << exported.toStdString();

    SetModified(true);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel, "Save Changes to ''WIRING'' ?");
        ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_C));
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 2000));
    }
    ASSERT_TRUE(OpenState());
    EXPECT_TRUE(Item("mnuImportPidFile")->isEnabled());
    EXPECT_TRUE(Item("mnuExportPidFile")->isEnabled());
    // The same file again, but for the path its header names.
    EXPECT_EQ(ExportTo(pidDir + "/AGAIN.pid").replace("AGAIN.pid", "WIRING.pid"), exported);
    SetModified(false);

    // Once the document is closed there is nothing to export.
    ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_C));
    ASSERT_FALSE(OpenState());
    EXPECT_FALSE(Item("mnuImportPidFile")->isEnabled());
    EXPECT_FALSE(Item("mnuExportPidFile")->isEnabled());
}

// A PID file cut inside a line asks before anything changes, No the default: No leaves the
// document, its tabs and its modified mark exactly as they were; Yes imports exactly the
// complete rows before the cut line. A file that ends at the end of its last row is whole.
TEST_F(PidCommandsInMainWindow, AFileCutInsideALineAsksFirst) {
    const QByteArray head =
        "[wires]\r\nNEW1 0 RED BLU 0\r\nNEW2 0 GRN --- 0\r\n[netlist]\r\nNEWTAB\r\n[pins]\r\n"
        "J9 1 NEW1\r\nJ9 2 NEW2\r\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<MsgResult> answer;  // to the question; none: not asked
    };
    const std::vector<Case> cases = {
        {"cut inside a row, answered No", head + "J9 3 NE", MsgResult::No},
        {"cut inside a row, answered Yes", head + "J9 3 NE", MsgResult::Yes},
        {"ends at the end of its last row", head + "J9 3 NEW1\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartShown("two_variants.qvf", "WIRING.qvf"));
        const QString pid = WriteNewFile("CUT.pid", c.bytes);
        const QStringList before = Snapshot();
        ASSERT_EQ(W().TabCount(), 4);
        const QStringList tabs = {W().TabCaption(0), W().TabCaption(1), W().TabCaption(2),
                                  W().TabCaption(3)};

        PromptScript prompts;
        if (c.answer) {
            prompts.ExpectMessage(
                *c.answer,
                "The PID file ends inside line 9, in [pins]: that line has no end and no [end] "
                "line comes before it, so the file was cut short when it was copied or written."
                "\n2 complete rows of [pins] come before that line; the cut line cannot be "
                "imported. If you have a whole copy of the file, answer No and import that copy."
                "\nImport those rows? The tables the file names will be replaced.",
                MsgIcon::Exclamation, "Import PID File");
        }
        if (c.answer == MsgResult::No) {
            prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported", MsgIcon::Information,
                                  "VORN 6.0");
        }
        ASSERT_NO_FATAL_FAILURE(ImportFrom(pid, prompts));
        if (c.answer) {
            ASSERT_FALSE(prompts.Boxes().empty());
            EXPECT_EQ(prompts.Boxes().front().buttons, MsgButtons::YesNo);
            EXPECT_EQ(prompts.Boxes().front().defaultButton, 2);
        }

        if (c.answer == MsgResult::No) {
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(W().TabCount(), 4);
            continue;
        }
        CNetList& main = *State().MainNetlist();
        EXPECT_EQ(main.WireTable->gridarray.RowCount(), 2);
        EXPECT_EQ(main.WireTable->gridarray.At(2, 0).ToString(), "NEW2");
        ASSERT_EQ(W().TabCount(), 5);
        EXPECT_EQ(W().TabCaption(4), "NEWTAB");
        for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(W().TabCaption(tab), tabs[tab]);
        std::shared_ptr<CNetList> added = GetNetlist("NEWTAB");
        ASSERT_TRUE(added);
        const RecordArray& pins = added->PinTable->gridarray;
        QStringList rows;
        for (int r = 1; r <= pins.RowCount(); ++r) {
            rows << pins.At(r, 0).ToString() + "|" + pins.At(r, 1).ToString() + "|" +
                        pins.At(r, 2).ToString();
        }
        QStringList expected = {"J9|1|NEW1", "J9|2|NEW2"};
        if (!c.answer) expected << "J9|3|NEW1";
        EXPECT_EQ(rows, expected);
        EXPECT_TRUE(IsModified());
        SetModified(false);
    }
}

// The import's note gives the date in the system's short date form.
TEST_F(PidCommandsInMainWindow, TheImportNoteDatesInTheSystemsShortForm) {
    ASSERT_NO_FATAL_FAILURE(StartShown("two_variants.qvf", "DATED.qvf"));
    const ScopedFixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(14, 5)));
    const QString pid = WriteNewFile("DATED.pid", "[wires]\r\nNEW1 0 RED BLU 0\r\n");
    PromptScript prompts;
    ASSERT_NO_FATAL_FAILURE(ImportFrom(pid, prompts));
    const QString notes = State().ParamList().Val("Notes").ToString();
    EXPECT_TRUE(notes.endsWith(
        "Imported from .PID file on " +
        QLocale::system().toString(QDate(2026, 12, 15), QLocale::ShortFormat) + " at 2:05 PM."))
        << notes.toStdString();
}

// A sequence step that tests a netlist with an empty parameter names none: the import brings
// the rows and says which they are, as the Sequence window would refuse them and the compile
// stops at them.
TEST_F(PidCommandsInMainWindow, AnEmptyNetlistParameterIsNamedByItsRow) {
    ASSERT_NO_FATAL_FAILURE(StartShown("two_variants.qvf", "WIRING.qvf"));
    const QString pid = WriteNewFile(
        "EMPTY.pid", "[sequence]\r\n1 TEST MAIN\r\n2 CONTINUITY\r\n3 AUTO\r\n4 NET  \r\n");
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          "Sequence rows 2 (step 2, CONTINUITY) and 4 (step 4, NET) have an empty "
                          "netlist parameter.\nThe rows were imported, but a step that tests a "
                          "netlist must name it: enter the netlist in the Parameter column of the "
                          "Sequence window before you compile.",
                          MsgIcon::Exclamation, "Import PID File");
    ASSERT_NO_FATAL_FAILURE(ImportFrom(pid, prompts));
    EXPECT_EQ(State().MainNetlist()->SequenceTable->gridarray.RowCount(), 4);
    SetModified(false);
}

// A file of more netlists than a document holds, imported into a document that held none: the
// box says the file names too many, not that the document was full, and nothing stays.
TEST_F(PidCommandsInMainWindow, AFileOfMoreNetlistsThanADocumentHoldsSaysSo) {
    ASSERT_NO_FATAL_FAILURE(StartShown("empty.qvf", "EMPTY.qvf"));
    QByteArray text;
    for (int n = 1; n <= 32768; ++n) text += "[netlist]\r\nN" + QByteArray::number(n) + "\r\n";
    const QString pid = WriteNewFile("MANY.pid", text);
    const QStringList before = Snapshot();
    PromptScript prompts;
    prompts.ExpectMessage(
        MsgResult::OK,
        "The file names more new netlists than the document can take: a document holds at most "
        "32,767 netlists besides MAIN, and this one held 0 before the import, so the netlist "
        "\"N32768\" of the file cannot be added.\nNothing of the file was imported: split the "
        "file so that each part names fewer netlists, and import the parts into separate "
        "documents.",
        MsgIcon::Critical, "Abort Operation");
    prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported");
    ASSERT_NO_FATAL_FAILURE(ImportFrom(pid, prompts));
    EXPECT_EQ(Snapshot(), before);
}

// What is no PID file is refused before anything is read, the box saying what stands there: a
// named pipe is not waited on, a device not read, a file beyond any PID file's size not taken in;
// a link to a PID file is read as the file. Run in a child process with its memory capped and a
// deadline, so that a wait or an endless read fails this test instead of holding the suite.
TEST_F(PidCommandsInMainWindow, WhatIsNoPidFileIsRefusedWithWhatItIs) {
    if (qEnvironmentVariableIsEmpty(kInChild)) {
        QString output;
        EXPECT_TRUE(
            PassesInChild("PidCommandsInMainWindow.WhatIsNoPidFileIsRefusedWithWhatItIs", &output))
            << output.toStdString();
        return;
    }
    const QString folder = TestEnv::NewTempDir();
    const QString pipe = folder + "/PIPE.pid";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = folder + "/ZERO.pid";
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString dir = folder + "/FOLDER.pid";
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString huge = folder + "/HUGE.pid";
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize((qint64(256) << 20) + 1));  // sparse: no disk used
    }
    const QString real = folder + "/REAL.txt";
    {
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[netlist]\r\nLINKED\r\n[wires]\r\nW1 0 RED BLU 0\r\n[end]\r\n");
    }
    const QString link = folder + "/LINK.pid";
    ASSERT_TRUE(QFile::link(real, link));
    const QString choose = " Choose the PID file itself (.pid) with File > Import PID.";
    struct Case {
        QString path;
        QString cause;  // empty: imported
    };
    const std::vector<Case> cases = {
        {pipe, pipe + " is a named pipe, not a file: it holds no PID file." + choose},
        {zero, zero + " is a device, not a file: it holds no PID file." + choose},
        {dir, dir + " is a folder, not a file: it holds no PID file." + choose},
        {huge, "The file " + huge +
                   " is larger than 256 MB, and no PID file is that large: it is no PID file." +
                   choose},
        {link, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_NO_FATAL_FAILURE(StartShown("two_variants.qvf", "WIRING.qvf"));
        const QStringList before = Snapshot();
        PromptScript prompts;
        if (!c.cause.isEmpty()) {
            prompts.ExpectMessage(MsgResult::OK, "Failure reading PID file at Opening\n" + c.cause,
                                  MsgIcon::Critical, "Abort Operation");
            prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported", MsgIcon::Information,
                                  "VORN 6.0");
        }
        ASSERT_NO_FATAL_FAILURE(ImportFrom(c.path, prompts));
        if (!c.cause.isEmpty()) {
            EXPECT_EQ(Snapshot(), before);
            continue;
        }
        ASSERT_EQ(W().TabCount(), 5);
        EXPECT_EQ(W().TabCaption(4), "LINKED");
        std::shared_ptr<CNetList> added = GetNetlist("LINKED");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->WireTable->gridarray.At(1, 0).ToString(), "W1");
        SetModified(false);
    }
}

// Thousands of netlists through the main window: a PID file of them imports into the shown
// window with a tab and a menu item for each, in the file's order, MAIN current; the document
// saved and opened again shows the same tabs. (How long it takes is measured in the bench.)
TEST_F(PidCommandsInMainWindow, ThousandsOfNetlistsImportAndOpenWithEveryTab) {
    constexpr int kLast = 3000;
    const QString folder = TestEnv::NewTempDir();
    QByteArray text;
    for (int n = 4; n <= kLast; ++n) text += "[netlist]\r\nN" + QByteArray::number(n) + "\r\n";
    text += "[end]\r\n";
    const QString pid = WriteNewFile("MANY.pid", text);
    ASSERT_NO_FATAL_FAILURE(StartShown("two_variants.qvf", "WIRING.qvf"));
    ASSERT_EQ(W().TabCount(), 4);
    const QStringList first = {W().TabCaption(0), W().TabCaption(1), W().TabCaption(2),
                               W().TabCaption(3)};
    {
        PromptScript prompts;
        ASSERT_NO_FATAL_FAILURE(ImportFrom(pid, prompts));
    }
    auto expectEveryTab = [&] {
        ASSERT_EQ(W().TabCount(), kLast + 1);
        for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(W().TabCaption(tab), first[tab]);
        for (int tab = 4; tab <= kLast; ++tab) {
            ASSERT_EQ(W().TabCaption(tab), "N" + QString::number(tab));
        }
        const QList<QAction*> items = W().NetlistMenuItems();
        ASSERT_EQ(items.size(), kLast + 1);
        EXPECT_EQ(items.last()->text(), "N" + QString::number(kLast));
        EXPECT_TRUE(items.first()->isChecked());
        EXPECT_EQ(W().TabStrip()->currentIndex(), 0);
        EXPECT_EQ(State().CurrentNetlist(), State().MainNetlist());
    };
    expectEveryTab();

    const QString saved = folder + "/MANY.qvf";
    ASSERT_TRUE(WriteDocument(saved));
    SetModified(false);
    {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(saved);
        ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_O));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.PendingAnswers() == 0; }, 2000));
    }
    ASSERT_TRUE(OpenState());
    EXPECT_EQ(State().DocumentPath().Text(), saved);
    expectEveryTab();
}

}  // namespace
