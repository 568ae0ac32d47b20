// Support files that are no file or far too large, and a disk that fills during Save, met
// through the real main window's commands.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <string>

#include "ChildRun.h"
#include "ShellTestSupport.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "document/SupportFiles.h"
#include "model/CNetList.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "shell/SessionObjects.h"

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
        SessionObjects::Current()
            .support.problems = {};  // nothing told yet, as at a program's start
    }
    void TearDown() override {
        ShellTest::TearDown();
        qputenv("VORN_PROGRAM_DIR", savedProgramDir_);
    }

    // File > Open of `path`, its `boxes` boxes answered OK; the boxes' texts.
    QStringList OpenThroughTheMenu(const QString& path, int boxes = 2) {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        PromptScript prompts;
        for (int i = 0; i < boxes; ++i) prompts.ExpectMessage(MsgResult::OK);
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

// An open that a support file refused leaves no document, and the window reads as it did with
// nothing open: its caption stays the one it started with, with the component library a pipe
// and with the program folder a file. A document closed gives the caption of a closed one,
// which a refused open after it keeps.
TEST_F(UnusualFiles, AnOpenARefusedSupportFileEndedKeepsTheCaptionOfNoDocument) {
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX");
    const QString library = programDir_ + "/VORN.DEV";
    ASSERT_TRUE(QFile::remove(library));
    ASSERT_EQ(::mkfifo(QFile::encodeName(library).constData(), 0600), 0);
    const QString path = CopyFixture("empty.qvf", "JOB.qvf");
    EXPECT_EQ(OpenThroughTheMenu(path), LibraryNotRead("it is a named pipe, not a file"));
    EXPECT_FALSE(OpenState());
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX");

    const QString folderAsFile = TestEnv::NewTempDir() + "/program";
    {
        QFile file(folderAsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("VORN_PROGRAM_DIR", QFile::encodeName(folderAsFile));
    SessionObjects::Current().support.problems = {};
    const QStringList boxes = OpenThroughTheMenu(path, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Abort File Read|Error reading sequence list file\nVORN.SQI"))
        << boxes[0].toStdString();
    EXPECT_FALSE(OpenState());
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX");

    qputenv("VORN_PROGRAM_DIR", QFile::encodeName(programDir_));
    ASSERT_TRUE(QFile::remove(library));
    ASSERT_TRUE(QFile::copy(TestEnv::ProgramDir() + "/VORN.DEV", library));
    SessionObjects::Current().support.problems = {};
    EXPECT_EQ(OpenThroughTheMenu(path, 0), QStringList());
    ASSERT_TRUE(OpenState());
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX - JOB.qvf");
    Item("mnuClose")->trigger();
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN 6.0");
    ASSERT_TRUE(QFile::remove(library));
    ASSERT_EQ(::mkfifo(QFile::encodeName(library).constData(), 0600), 0);
    SessionObjects::Current().support.problems = {};
    EXPECT_EQ(OpenThroughTheMenu(path), LibraryNotRead("it is a named pipe, not a file"));
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN 6.0");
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
                RecordArray& wires = State().MainNetlist()->WireTable->gridarray;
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
        // A copy: the open locks the document, and the child ends without letting go.
        const QString document = CopyFixture("empty.qvf");
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] {
                {
                    FileDialogScript dialogs;
                    dialogs.ExpectOpen(document);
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

// What stands in the place of the settings file: the program waits on none of it (each case
// runs in a child with a deadline) and replaces none of it. A named pipe, a device or a link to
// one is told once, however often the settings are written, and the settings are kept until
// the program ends; a link to a file is followed, as where users keep their settings elsewhere.
TEST_F(UnusualFiles, ASettingsFileThatIsNoFileIsLeftAloneAndToldOnce) {
    // Window > Default reads the table defaults.
    ASSERT_TRUE(QFile::copy(TestEnv::ProgramDir() + "/VORN.DEF", programDir_ + "/VORN.DEF"));
    const QString settings = SettingsStore::FilePath("VORN-QEX").Text();
    const QString elsewhere = TestEnv::NewTempDir();
    const QByteArray target = QFile::encodeName(elsewhere + "/kept.ini");
    const QByteArray at = QFile::encodeName(settings);
    auto kindOf = [](const QByteArray& path, bool followed) {
        struct stat info {};
        if ((followed ? ::stat : ::lstat)(path.constData(), &info) != 0) return mode_t(0);
        return mode_t(info.st_mode & S_IFMT);
    };
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        bool needsRoot;  // to make a device
        std::function<bool()> plant;
        const char* kind;  // told in the box; none: the settings go to the link's file
        mode_t stays;      // what stands at the link's target, or at the settings file
    } cases[] = {
        {"a named pipe", false, [&] { return ::mkfifo(at.constData(), 0600) == 0; }, "a named pipe",
         S_IFIFO},
        {"a link to a named pipe", false,
         [&] { return ::mkfifo(target.constData(), 0600) == 0 && ::symlink(target, at) == 0; },
         "a link to a named pipe", S_IFIFO},
        {"a link to a file", false,
         [&] {
             return QFile(elsewhere + "/kept.ini").open(QIODevice::WriteOnly) &&
                    ::symlink(target, at) == 0;
         },
         nullptr, S_IFREG},
        {"a device", true,
         [&] { return ::mknod(at.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0; }, "a device",
         S_IFCHR},
        {"a link to a device", true,
         [&] {
             return ::mknod(target.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0 &&
                    ::symlink(target, at) == 0;
         },
         "a link to a device", S_IFCHR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root) GTEST_SKIP() << "making a device needs root";
        QFile::remove(settings);
        QFile::remove(elsewhere + "/kept.ini");
        ASSERT_TRUE(c.plant());
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] {
                PromptScript prompts;
                if (c.kind) prompts.ExpectMessage(MsgResult::OK);
                OpenShown("empty.qvf");
                // Window > Default and Exit write the settings, each at once.
                Item("mnuDefault")->trigger();
                Item("mnuExit")->trigger();
                QStringList report;
                for (const auto& box : prompts.Boxes()) report << box.title + u'|' + box.text;
                // What Exit wrote is there to be read as long as the program runs.
                report << (SettingsStore::GetSetting("VORN-QEX", "Default Settings",
                                                     "Main Form Window State")
                                   .isEmpty()
                               ? "lost"
                               : "kept");
                return report.join(u'\n').toStdString();
            },
            20000);
        EXPECT_TRUE(run.ended) << "the program waited on the settings file";
        const QString told =
            c.kind ? "Settings Not Kept|The settings file " + settings + " is " + c.kind +
                         ", not a file: it was left alone, and the settings are kept only until "
                         "the program ends. Remove or rename " +
                         settings + " to have them kept.\n"
                   : QString();
        EXPECT_EQ(run.report, (told + "kept").toStdString());
        EXPECT_EQ(
            kindOf(c.kind && !QByteArrayView(c.what).startsWith("a link") ? at : target, true),
            c.stays);
        if (QByteArrayView(c.what).startsWith("a link")) {
            EXPECT_EQ(kindOf(at, false), S_IFLNK);
        }
        if (!c.kind) {
            EXPECT_GT(QFileInfo(elsewhere + "/kept.ini").size(), 0);
        }
        QFile::remove(settings);
    }
}

}  // namespace
