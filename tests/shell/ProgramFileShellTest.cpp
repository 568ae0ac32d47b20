// The analyzer program a document carries, through the real main window: what Open writes out
// beside the document, what Save and Save As keep, and what no program can be.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "ChildRun.h"
#include "ScopedSystemFolders.h"
#include "ShellTestSupport.h"
#include "WholeProgram.h"
#include "document/DocumentLock.h"
#include "model/DocumentAnnouncer.h"
#include "platform/FileAccess.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "shell/SessionObjects.h"

namespace {

const QByteArray kPrecious = "not the program's";

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The program the fixture program.qvf carries after its end record.
const QByteArray kProgram =
    Contents(QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/program.qvf").right(108);

class ProgramFileShell : public ShellTest {
protected:
    // Runs File > `item` (with `open` or `save` as the file dialog's answer) and answers OK to
    // the `boxes` boxes it is to show: their titles and texts, one a line.
    QString Run(const char* item, int boxes, const QString& open, const QString& save = {}) {
        FileDialogScript dialogs;
        if (!open.isEmpty()) dialogs.ExpectOpen(open);
        if (!save.isEmpty()) dialogs.ExpectSave(save);
        PromptScript prompts;
        for (int n = 0; n < boxes; ++n) prompts.ExpectMessage(MsgResult::OK);
        Item(item)->trigger();
        QStringList texts;
        for (const auto& box : prompts.Boxes()) texts << box.title + ": " + box.text;
        return texts.join(u'\n');
    }
    static QString Bin(const QString& document) { return StripExtension(document) + ".bin"; }
};

// Something planted where a document's program goes is left as it is, on Open and on Save As:
// the program is kept in the cache folder instead, the user is told, and Download and Save
// still have it.
TEST_F(ProgramFileShell, AProgramIsNeverWrittenThroughWhatStandsInItsPlace) {
    const QString elsewhere = TestEnv::NewTempDir();
    const QString precious = elsewhere + "/precious";
    const struct {
        const char* what;
        std::function<bool(const QString& at)> plant;
        QString kind;
        std::function<bool(const QString& at)> untouched;
    } cases[] = {
        // The target of a link keeps its bytes (before, the program replaced them).
        {"a link to a file", [&](const QString& at) { return QFile::link(precious, at); },
         "a symbolic link",
         [&](const QString& at) {
             return QFileInfo(at).isSymLink() && Contents(precious) == kPrecious;
         }},
        // A link to nothing does not make its target.
        {"a link to nothing",
         [&](const QString& at) { return QFile::link(elsewhere + "/nothing", at); },
         "a symbolic link",
         [&](const QString& at) {
             return QFileInfo(at).isSymLink() && !QFileInfo::exists(elsewhere + "/nothing");
         }},
        {"a folder", [](const QString& at) { return QDir().mkdir(at); }, "a folder",
         [](const QString& at) { return QFileInfo(at).isDir(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile file(precious);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kPrecious);
        }
        auto told = [&](const QString& bin) {
            const QString shown = ShownName(bin);
            return "Analyzer Program: " + shown + " is " + c.kind +
                   ", not a file of its own: it was left alone, and the program of this "
                   "document is kept in your cache folder for Download and Save. Remove or "
                   "rename " +
                   shown + " to have the program beside the document.";
        };

        const QString path = CopyFixture("program.qvf", "JOB.qvf");
        ASSERT_TRUE(c.plant(Bin(path)));
        EXPECT_EQ(Run("mnuOpen", 1, path), told(Bin(path)));
        ASSERT_TRUE(OpenState());
        EXPECT_TRUE(c.untouched(Bin(path)));
        EXPECT_TRUE(Item("mnuDownload")->isEnabled());

        const QString copy = TestEnv::NewTempDir() + "/COPY.qvf";
        ASSERT_TRUE(c.plant(Bin(copy)));
        EXPECT_EQ(Run("mnuSaveAs", 1, {}, copy), told(Bin(copy)));
        EXPECT_TRUE(c.untouched(Bin(copy)));
        EXPECT_TRUE(c.untouched(Bin(path)));
        // The copy carries the program all the same.
        EXPECT_TRUE(Contents(copy).endsWith(kProgram));
        EXPECT_EQ(Run("mnuClose", 0, {}), "");
    }
}

// The program's own files go to the folders the session hands the core, not to those the
// environment names: the program of a document whose own place is taken is kept in the session's
// cache folder, and the document's lock in its runtime folder; Close removes both.
TEST_F(ProgramFileShell, TheSessionsFoldersHoldTheProgramsOwnFiles) {
    ScopedSystemFolders handed;
    const QString own = TestEnv::NewTempDir();
    handed.Folders().runtime = SystemPath(own + "/runtime");
    handed.Folders().cache = SystemPath(own + "/cache");
    const auto files = [](const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    };

    const QString path = CopyFixture("program.qvf", "JOB.qvf");
    ASSERT_TRUE(QDir().mkdir(Bin(path)));
    EXPECT_NE(Run("mnuOpen", 1, path), "");
    ASSERT_TRUE(OpenState());
    const QStringList cached = files(own + "/cache/programs");
    ASSERT_EQ(cached.size(), 1) << cached.join(u',').toStdString();
    EXPECT_TRUE(cached.at(0).startsWith("JOB-")) << cached.at(0).toStdString();
    EXPECT_EQ(Contents(own + "/cache/programs/" + cached.at(0)), kProgram);
    EXPECT_FALSE(files(own + "/runtime").filter(".lock").isEmpty());

    EXPECT_EQ(Run("mnuClose", 0, {}), "");
    EXPECT_EQ(files(own + "/cache/programs"), QStringList());
    EXPECT_EQ(files(own + "/runtime"), QStringList());
}

// Close and Exit delete the program and listing files the program wrote beside the document,
// and nothing else: links planted at <doc>.bin and <doc>.dgn, which the open left alone, stay
// links, and what they lead to keeps its bytes.
TEST_F(ProgramFileShell, CloseAndExitLeaveLinksWhereTheProgramFilesGo) {
    for (const char* item : {"mnuClose", "mnuExit"}) {
        SCOPED_TRACE(item);
        if (!W().isVisible()) W().show();
        const QString elsewhere = TestEnv::NewTempDir();
        const QString path = CopyFixture("program.qvf", "JOB.qvf");
        const QString dgn = StripExtension(path) + ".dgn";
        for (const QString& at : {Bin(path), dgn}) {
            const QString target = elsewhere + "/" + QFileInfo(at).fileName();
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kPrecious);
            file.close();
            ASSERT_TRUE(QFile::link(target, at));
        }
        EXPECT_NE(Run("mnuOpen", 1, path), "");
        ASSERT_TRUE(OpenState());
        EXPECT_EQ(Run(item, 0, {}), "");
        EXPECT_FALSE(OpenState());
        for (const QString& at : {Bin(path), dgn}) {
            SCOPED_TRACE(QFileInfo(at).fileName().toStdString());
            EXPECT_TRUE(QFileInfo(at).isSymLink());
            EXPECT_EQ(Contents(elsewhere + "/" + QFileInfo(at).fileName()), kPrecious);
        }
    }
}

// Save As gives the document its new name: the program files of the old name go, as Close would
// delete them; a link planted at one stays with what it leads to, as does the compiler's shared
// log. Saved as a template beside itself, the document keeps the files it shares with its new
// name.
TEST_F(ProgramFileShell, SaveAsDeletesTheProgramFilesOfTheOldName) {
    const struct {
        const char* what;
        const char* item;
        const char* as;    // in the document's folder; empty: COPY.qvf in a folder of its own
        bool links;        // links at JOB.bin and JOB.dgn, to files elsewhere, before the open
        QStringList left;  // what the document's folder then holds
    } cases[] = {
        {"Save As into another folder", "mnuSaveAs", "", false, {"Bimg.dgn", "JOB.qvf"}},
        {"Save As beside it",
         "mnuSaveAs",
         "COPY.qvf",
         false,
         {"Bimg.dgn", "COPY.bin", "COPY.qvf", "JOB.qvf"}},
        {"Save As with links at the old name",
         "mnuSaveAs",
         "COPY.qvf",
         true,
         {"Bimg.dgn", "COPY.bin", "COPY.qvf", "JOB.bin", "JOB.dgn", "JOB.qvf"}},
        {"Save As Template beside it",
         "mnuTemplate",
         "JOB.qvt",
         false,
         {"Bimg.dgn", "JOB.bin", "JOB.dgn", "JOB.qvf", "JOB.qvt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = CopyFixture("program.qvf", "JOB.qvf");
        const QString folder = QFileInfo(path).absolutePath();
        const QString elsewhere = TestEnv::NewTempDir();
        auto write = [](const QString& at, const QByteArray& bytes) {
            QFile file(at);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        for (const char* name : {"JOB.bin", "JOB.dgn"}) {
            if (!c.links) continue;
            ASSERT_TRUE(write(elsewhere + '/' + name, kPrecious));
            ASSERT_TRUE(QFile::link(elsewhere + '/' + name, folder + '/' + name));
        }
        // What a compile leaves beside the document: an ended copy's, taken over at the open.
        if (!c.links) {
            ASSERT_TRUE(write(folder + "/JOB.dgn", "listing"));
        }
        Run("mnuOpen", c.links ? 1 : 0, path);
        ASSERT_TRUE(OpenState());
        ASSERT_TRUE(write(folder + "/Bimg.dgn", "log"));

        const QString as = *c.as ? folder + '/' + c.as : TestEnv::NewTempDir() + "/COPY.qvf";
        EXPECT_EQ(Run(c.item, 0, {}, as), "");
        EXPECT_EQ(State().DocumentPath().Text(), as);
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name);
        EXPECT_EQ(left, c.left);
        EXPECT_TRUE(QFileInfo(Bin(as)).isFile());
        if (c.links) {
            for (const char* name : {"JOB.bin", "JOB.dgn"}) {
                EXPECT_TRUE(QFileInfo(folder + '/' + name).isSymLink()) << name;
                EXPECT_EQ(Contents(elsewhere + '/' + name), kPrecious) << name;
            }
        }
        EXPECT_EQ(Run("mnuClose", 0, {}), "");
    }
}

// Answers the file layer as the system does and, at each question, looks whether another copy
// could take the lock of the document at `watched` just then: what it found, in order.
class LockWatch final : public FileAccess {
public:
    explicit LockWatch(QString watched)
        : watched_(std::move(watched)), previous_(FileAccess::Install(this)) {}
    ~LockWatch() override { FileAccess::Install(previous_); }
    LockWatch(const LockWatch&) = delete;
    LockWatch& operator=(const LockWatch&) = delete;

    int Denied(const SystemPath& path, Mode mode) const override {
        // Taking the lock asks the file layer too.
        if (!looking_) {
            looking_ = true;
            DocumentLock none;
            DocumentLock::Outcome outcome = DocumentLock::Outcome::Unavailable;
            const DocumentLock taken =
                DocumentLock::Take(FileAccess::Current(), SessionObjects::Current().system,
                                   SystemPath(watched_), &outcome, none);
            seen_ << (outcome == DocumentLock::Outcome::HeldElsewhere ? "held" : "free");
            looking_ = false;
        }
        return FileAccess::Denied(path, mode);
    }
    QStringList Seen() const { return seen_; }

private:
    QString watched_;
    const FileAccess* previous_;
    mutable bool looking_ = false;
    mutable QStringList seen_;
};

// Save As holds the lock of the old name until the files kept for it are gone: a copy that
// opens the old name meanwhile is refused, and so never has its own program deleted by this
// one. Once Save As has ended, the old name is free and its program gone.
TEST_F(ProgramFileShell, SaveAsHoldsTheOldNameUntilItsFilesAreSettled) {
    const QString path = CopyFixture("program.qvf", "JOB.qvf");
    Run("mnuOpen", 0, path);
    ASSERT_TRUE(OpenState());
    ASSERT_TRUE(QFileInfo(Bin(path)).isFile());
    const QString as = TestEnv::NewTempDir() + "/COPY.qvf";
    QStringList seen;
    {
        const LockWatch watch(path);
        EXPECT_EQ(Run("mnuSaveAs", 0, {}, as), "");
        seen = watch.Seen();
    }
    ASSERT_EQ(State().DocumentPath().Text(), as);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.filter("free"), QStringList()) << seen.join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(Bin(path)));
    DocumentLock none;
    DocumentLock::Outcome outcome = DocumentLock::Outcome::Unavailable;
    const DocumentLock taken = DocumentLock::Take(
        FileAccess::Current(), SessionObjects::Current().system, SystemPath(path), &outcome, none);
    EXPECT_EQ(outcome, DocumentLock::Outcome::Taken);
}

// A document followed by more than any program is read as far as its records and a program
// go, in a child with a memory cap: what follows is left out with a word and nothing is
// written out as its program. A program as large as the download sends still opens.
TEST_F(ProgramFileShell, APaddedDocumentOpensWithinBoundedMemory) {
    constexpr qint64 kMaxProgram = qint64(64) << 20;
    const QString leftOut =
        "Download Unavailable: The document %1 ends in 3,072 MiB after its last table, more "
        "than any analyzer program holds (at most 64 MiB): that part was left out, and no "
        "program was written beside the document. Compile the document to make its program "
        "again.";
    const struct {
        const char* what;
        const char* fixture;
        qint64 size;  // the document padded with zeros to this size, sparse
        QString box;  // %1: the document
        qint64 program;
    } cases[] = {
        {"an empty document padded to 3 GiB", "empty.qvf", qint64(3) << 30, leftOut, -1},
        {"a compiled document padded to 3 GiB", "program.qvf", qint64(3) << 30, leftOut, -1},
        // 64 bytes of records, then a whole program of 64 MiB exactly.
        {"the largest program", "program.qvf", 64 + kMaxProgram, "", kMaxProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = CopyFixture(c.fixture, "JOB.qvf");
        if (c.program > 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(64) && file.seek(64));
            const QByteArray program = WholeProgramOf(QByteArray(c.program - 108, '\0'));
            ASSERT_EQ(file.write(program), program.size());
        }
        ASSERT_TRUE(QFile(path).resize(c.size));
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] {
                const QString boxes = Run("mnuOpen", c.box.isEmpty() ? 0 : 1, path);
                const QFileInfo bin(Bin(path));
                return (boxes + "|" + (OpenState() ? "open" : "not open") + "|" +
                        (bin.exists() ? QString::number(bin.size()) : "-1"))
                    .toStdString();
            },
            // Time only stops a hang: a 64 MiB program takes seconds, far more on a loaded machine.
            120000, rlim_t{512} << 20);
        EXPECT_TRUE(run.ended) << "the open ran out of memory or time";
        const QString box = c.box.isEmpty() ? QString() : c.box.arg(ShownName(path));
        EXPECT_EQ(run.report, (box + "|open|" + QString::number(c.program)).toStdString());
    }
}

// Save keeps in the document only a program the download could send: a file larger than any
// program in the place of the document's is left out unread, and the document keeps the program
// its file holds.
TEST_F(ProgramFileShell, SaveLeavesOutAFileLargerThanAnyProgram) {
    const QString path = CopyFixture("program.qvf", "JOB.qvf");
    EXPECT_EQ(Run("mnuOpen", 0, path), "");
    ASSERT_TRUE(OpenState());
    QFile bin(Bin(path));
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    ASSERT_TRUE(bin.resize(qint64(300) << 20));
    bin.close();
    EXPECT_EQ(Run("mnuSave", 0, {}), "");
    EXPECT_LT(QFileInfo(path).size(), 4096);
    EXPECT_TRUE(
        Contents(path).endsWith(QByteArray::fromHex("e70301000000010000000000") + kProgram));
    EXPECT_FALSE(IsModified());
}

}  // namespace
