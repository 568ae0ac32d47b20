// Support files that are no file or far too large, and a disk that fills during Save, met
// through the real main window's commands.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include "ChildRun.h"
#include "ShellTestSupport.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "document/SupportFileProblems.h"
#include "model/CNetList.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentMarks.h"

namespace {

// A program session whose program folder is a copy of the shipped support files, where a test
// plants what it needs.
class UnusualFiles : public ShellTest {
protected:
    void SetUp() override {
        programDir_ = TestEnv::NewTempDir();
        savedProgramDir_ = qgetenv("VORN_PROGRAM_DIR");
        qputenv("VORN_PROGRAM_DIR", QFile::encodeName(programDir_));
        for (const char* name : {"VORN.SQI", "VORN.DEV", "VORN.MAC"}) {
            ASSERT_TRUE(QFile::copy(TestEnv::ProgramDir() + u'/' + QLatin1String(name),
                                    programDir_ + u'/' + QLatin1String(name)));
        }
        ShellTest::SetUp();
        SupportFileProblems::Current() = {};  // nothing told yet, as at a program's start
    }
    void TearDown() override {
        ShellTest::TearDown();
        qputenv("VORN_PROGRAM_DIR", savedProgramDir_);
    }

    // File > Open of `path`, every box answered OK; the boxes' texts.
    QStringList OpenThroughTheMenu(const QString& path) {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK).ExpectMessage(MsgResult::OK);
        Item("mnuOpen")->trigger();
        QStringList texts;
        for (const auto& box : prompts.Boxes()) texts << box.title + u'|' + box.text;
        return texts;
    }
    // The boxes of an open whose component library could not be read for `cause`.
    QStringList LibraryNotRead(const QString& cause) const {
        const QString problem =
            "VORN.DEV in the program folder " + programDir_ + " could not be read: " + cause + '.';
        return {"Support File Not Available|" + problem +
                    "\nUntil it can be read there, the component library stay empty: reinstall "
                    "the program, or copy VORN.DEV into that folder.",
                "Abort File Read|Error reading file at End\nThe document is sound, but " + problem +
                    " Open it again once the component library can be read."};
    }

    QString programDir_;
    QByteArray savedProgramDir_;
};

// A named pipe in the place of the component library is called one, and not waited on.
TEST_F(UnusualFiles, APipeAsTheComponentLibraryIsCalledANamedPipe) {
    const QString library = programDir_ + "/VORN.DEV";
    ASSERT_TRUE(QFile::remove(library));
    ASSERT_EQ(::mkfifo(QFile::encodeName(library).constData(), 0600), 0);
    const QString path = CopyFixture("empty.qvf", "JOB.qvf");
    EXPECT_EQ(OpenThroughTheMenu(path), LibraryNotRead("it is a named pipe, not a file"));
    EXPECT_FALSE(OpenState());
}

// A component library of 3 GB is refused without being read, within a memory limit far below
// its size (in a child process).
TEST_F(UnusualFiles, AComponentLibraryFarTooLargeIsRefusedUnread) {
    const QString library = programDir_ + "/VORN.DEV";
    ASSERT_EQ(::truncate(QFile::encodeName(library).constData(), 3LL << 30), 0);
    const QString path = CopyFixture("empty.qvf", "JOB.qvf");
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] { return OpenThroughTheMenu(path).join(u'\n').toStdString(); }, 60000, rlim_t{2} << 30);
    EXPECT_TRUE(run.ended) << "the open did not end";
    EXPECT_EQ(run.report, LibraryNotRead("it is larger than 64 MB, which no support file is")
                              .join(u'\n')
                              .toStdString());
}

// A disk that fills while Save writes: the box says the disk is full and what to do, and the
// document file stays as it was (on a disk of its own in a child process). A small document
// meets the full disk when the file is put in place, a large one while it is written.
TEST_F(UnusualFiles, SaveOntoADiskThatFillsSaysTheDiskIsFull) {
    const QString fixture = QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/empty.qvf";
    const struct {
        const char* what;
        int wires;  // rows added to MAIN's wire table before the save
    } cases[] = {
        {"a small document", 0},
        {"a document larger than one write", 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString disk = TestEnv::NewTempDir();
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] {
                const std::string mounted =
                    vorn_test::MountSmallDisk(QFile::encodeName(disk).toStdString(), 256 << 10);
                if (!mounted.empty()) return "skip: " + mounted;
                const QString path = disk + "/JOB.qvf";
                if (!QFile::copy(fixture, path)) return std::string("no document");
                {
                    FileDialogScript dialogs;
                    dialogs.ExpectOpen(path);
                    Item("mnuOpen")->trigger();
                }
                if (!OpenState()) return std::string("not opened");
                RecordArray& wires = State().MainNetlist->WireTable->gridarray;
                for (int n = 1; n <= c.wires; ++n) {
                    const int row = wires.AppendRow();
                    wires.Set(row, 0, Variant(QStringLiteral("W%1").arg(n)));
                    wires.Set(row, 1, Variant(QStringLiteral("RED")));
                }
                if (!vorn_test::FillDisk(QFile::encodeName(disk).toStdString())) {
                    return std::string("disk not filled");
                }
                SetModified(true);
                PromptScript prompts;
                prompts.ExpectMessage(MsgResult::OK);
                Item("mnuSave")->trigger();
                if (prompts.Boxes().size() != 1) return std::string("no box");
                const auto& box = prompts.Boxes().front();
                return (box.title + u'|' + box.text.section(u'\n', 1) + u'|' +
                        (IsModified() ? "modified" : "saved") + u'|' +
                        QString::number(QFileInfo(path).size() == QFileInfo(fixture).size()))
                    .toStdString();
            },
            60000);
        if (run.report.rfind("skip: ", 0) == 0) GTEST_SKIP() << run.report;
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.report,
                  ("Abort File Write|The disk that holds the folder " + disk +
                   " is full. Free some space on it, or use Save As to save the document on "
                   "another disk.|modified|1")
                      .toStdString());
    }
}

// A disk that fills while a file the user keeps is written: Export PID and Window > Default >
// Save New Default each say, under their own message, that the disk is full and what to do,
// and the file written before stays as it was (on a disk of its own in a child process).
TEST_F(UnusualFiles, FilesWrittenOntoAFullDiskSayTheDiskIsFull) {
    const QString fixture = QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/empty.qvf";
    const struct {
        const char* what;
        bool defaults;  // in the program folder, asked first; else a file chosen to save
        const char* file;
        const char* item;
        const char* box;        // title and first line
        const char* otherwise;  // what else to do with a full disk
    } cases[] = {
        {"Export PID", false, "JOB.pid", "mnuExportPidFile",
         "Abort Operation|Failure writing PID file at End",
         "Free some space on it, or export the PID file to another disk."},
        {"Save New Default", true, "VORN.DEF", "mnuDefaultSave",
         "Abort Default Save|Error writing Table Default File VORN.DEF",
         "Free some space on it and try again."},
    };
    const QByteArray old = "old contents\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString disk = c.defaults ? programDir_ : TestEnv::NewTempDir();
        const QString path = disk + u'/' + QLatin1String(c.file);
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] {
                {
                    FileDialogScript dialogs;
                    dialogs.ExpectOpen(fixture);
                    Item("mnuOpen")->trigger();
                }
                if (!OpenState()) return std::string("not opened");
                const std::string mounted =
                    vorn_test::MountSmallDisk(QFile::encodeName(disk).toStdString(), 256 << 10);
                if (!mounted.empty()) return "skip: " + mounted;
                QFile before(path);
                if (!before.open(QIODevice::WriteOnly) || before.write(old) != old.size()) {
                    return std::string("no old file");
                }
                before.close();
                if (!vorn_test::FillDisk(QFile::encodeName(disk).toStdString())) {
                    return std::string("disk not filled");
                }
                FileDialogScript dialogs;
                if (!c.defaults) dialogs.ExpectSave(path);
                PromptScript prompts;
                if (c.defaults) prompts.ExpectMessage(MsgResult::OK);  // asked first
                prompts.ExpectMessage(MsgResult::OK);
                Item(c.item)->trigger();
                QFile after(path);
                const QByteArray kept = after.open(QIODevice::ReadOnly) ? after.readAll() : "";
                QStringList boxes;
                for (const auto& box : prompts.Boxes()) boxes << box.title + u'|' + box.text;
                return (boxes.join(u'\n') + u'|' + QString::number(kept == old)).toStdString();
            },
            60000);
        if (run.report.rfind("skip: ", 0) == 0) GTEST_SKIP() << run.report;
        EXPECT_TRUE(run.ended);
        const std::string asked = c.defaults ? "VORN-QEX|Do you want to change table size "
                                               "and location defaults?\n"
                                             : "";
        EXPECT_EQ(run.report, asked + c.box + "\nThe disk that holds the folder " +
                                  disk.toStdString() + " is full. " + c.otherwise + "|1");
    }
}

}  // namespace
