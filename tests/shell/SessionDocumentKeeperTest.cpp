// The session's keeper of the open document (SessionDocumentKeeper), on real files in temp
// folders: what an open and a close leave behind, and what an open refuses before the open
// document goes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "ChildRun.h"
#include "DocumentFilesFixture.h"
#include "DocumentTestAccess.h"
#include "SessionDocument.h"
#include "document/modCutShortSaves.h"
#include "document/modProgramFile.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "model/modTableRows.h"
#include "platform/FileAccess.h"
#include "platform/LockFile.h"
#include "platform/MessageReport.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/SessionObjects.h"
#include "stdfile/RegularFileWriter.h"

namespace {

// Little-endian fields of a record, as the file holds them.
void Put16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}
void PutText(QByteArray& bytes, const QByteArray& text) {
    Put16(bytes, int(text.size()));
    bytes.append(text);
}

// The boxes the child was shown, title and text.
std::string Boxes(const PromptScript& prompts) {
    QStringList texts;
    for (const auto& box : prompts.Boxes()) texts << box.title + u'|' + box.text;
    return texts.join(u'\n').toStdString();
}

// A writer of the program putting `bytes` at `target`, in a process of its own run as `user`,
// killed outright (kill -9) once it has written them, as a copy killed in the middle of a save
// is: whether it was. `word` is the writer's word its new file carries.
bool KilledWriting(const QString& target, const QByteArray& bytes, const char* word = nullptr,
                   uid_t user = ::geteuid()) {
    const pid_t writer = ::fork();
    if (writer == 0) {
        RegularFileWriter file;
        if ((user == ::geteuid() || (::setgid(user) == 0 && ::setuid(user) == 0)) &&
            file.Open(QFile::encodeName(target).toStdString(), word) ==
                RegularFileWriter::Result::Done &&
            file.Write(bytes.constData(), std::size_t(bytes.size()))) {
            ::kill(::getpid(), SIGKILL);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(writer, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

TEST_F(DocumentFiles, OpenAndCloseADocument) {
    StartClosed();
    QString path = Place("program.qvf", "Job.QVF");
    WriteAll(dir_ + "/Job.dgn", "diagnostics");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    Document& document = State();
    EXPECT_EQ(document.DocumentPath().Text(), path);
    EXPECT_FALSE(IsModified());
    // The open is told once, when it has ended.
    EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Opened), 1);
    EXPECT_TRUE(QFile::exists(dir_ + "/Job.bin"));

    SessionDocumentKeeper::Close();
    EXPECT_FALSE(OpenState());
    EXPECT_FALSE(QFile::exists(dir_ + "/Job.bin"));
    EXPECT_FALSE(QFile::exists(dir_ + "/Job.dgn"));
    // The windows were told while the document's data was still there.
    EXPECT_EQ(Window().Closings, QList<bool>{true});
    SessionDocumentKeeper::Close();  // nothing open: nothing happens
    EXPECT_EQ(Window().Closings, QList<bool>{true});
}

// A program damaged in the document's file (cut short, or a byte of it changed) would fail on the
// analyzer: the document opens and says so, and its program is neither written out nor known,
// so nothing offers to download it.
TEST_F(DocumentFiles, ADamagedProgramInTheDocumentIsNeitherWrittenOutNorKnown) {
    const QByteArray sound = Fixture("program.qvf");
    const qsizetype program = sound.size() - 108;  // where the program starts
    const auto changed = [&](qsizetype at) {
        QByteArray bytes = sound;
        bytes[at] = char(bytes[at] ^ 0x20);
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"its last two bytes cut", sound.chopped(2)},
        {"a byte of its test parameters changed", changed(program + 40)},
        {"its stored check sum changed", changed(program + 27)},
    };
    StartClosed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString path = dir_ + "/Job.qvf";
        WriteAll(path, c.bytes);
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK,
                                  "The analyzer program stored in the document " + path +
                                      " is damaged: its check sum does not hold, or it was cut "
                                      "short. It was not written beside the document, and it "
                                      "cannot be downloaded.\nCompile the document again (Tools > "
                                      "Compile) to make its program.",
                                  MsgIcon::Exclamation, "Download Unavailable");
            SessionDocumentKeeper::Open(SystemPath(path), false);
        }
        ASSERT_TRUE(OpenState());
        EXPECT_FALSE(QFile::exists(dir_ + "/Job.bin"));
        EXPECT_FALSE(State().Program());
        SessionDocumentKeeper::Close();
    }
}

// A document without a file of its own (an import into no document, a failed open) has no
// program: its close leaves whatever files the working folder holds.
TEST_F(DocumentFiles, CloseOfADocumentWithoutAFileDeletesNothing) {
    WriteAll(dir_ + "/.bin", "someone's");
    WriteAll(dir_ + "/.dgn", "someone's");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_));
    DocumentTestAccess::OpenEmpty();
    ASSERT_TRUE(State().DocumentPath().Text().isEmpty());
    SessionDocumentKeeper::Close();
    QDir::setCurrent(before);
    EXPECT_FALSE(OpenState());
    EXPECT_EQ(ReadAll(dir_ + "/.bin"), "someone's");
    EXPECT_EQ(ReadAll(dir_ + "/.dgn"), "someone's");
}

TEST_F(DocumentFiles, TemplateOpenedAsNewHasNoFileOfItsOwn) {
    QString path = Place("two_variants.qvf", "job.qvt");
    SessionDocumentKeeper::Open(SystemPath(path), true);
    const QString expected =
        SessionObjects::Current().folders.Path(UserFolders::Programs).Text() + "/New.qvt";
    EXPECT_EQ(State().DocumentPath().Text(), expected);
    EXPECT_TRUE(IsNewOrTemplate(State().DocumentPath()));

    QString again = Place("two_variants.qvf", "job.qvt");
    SessionDocumentKeeper::Open(SystemPath(again), false);
    EXPECT_EQ(State().DocumentPath().Text(), again);
    EXPECT_EQ(State().Netlists().Count(), 4);  // the previous document was closed first
}

// A Save As Template killed before its file took its place leaves the template it wrote hidden
// in the templates folder, and its lock file beside it. File > New opens a template there as
// new: it settles that folder as an open settles a document's, so the template is kept under a
// name the user sees, with a word, and the lock file no copy holds goes.
TEST_F(DocumentFiles, ATemplateSaveCutShortIsSettledWhenATemplateBesideItIsOpenedAsNew) {
    StartClosed();
    QString path = Place("two_variants.qvf", "New.qvt");
    const QByteArray mine = ReadAll(Place("program.qvf", "Job.qvf"));
    QFile::remove(dir_ + "/Job.qvf");
    ASSERT_TRUE(KilledWriting(dir_ + "/Mine.qvt", mine));
    // The new name's lock, taken by the copy that was killed.
    const pid_t locker = ::fork();
    if (locker == 0) {
        LockFile lock;
        if (lock.Take(FileAccess::Current(), SystemPath(dir_ + "/.~lock.mine#"),
                      SystemPath(dir_ + "/Mine.qvt")) == LockFile::Result::Taken) {
            ::kill(::getpid(), SIGKILL);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(locker, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QString kept = dir_ + "/Mine (save cut short).qvt";
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "A save of " + dir_ +
                                  "/Mine.qvt was cut short before the new file took its place: "
                                  "what that save wrote is kept as " +
                                  kept + ".\nOpen " + kept +
                                  " to see whether it holds your last changes; remove it when "
                                  "you no longer need it.",
                              MsgIcon::Exclamation, "Save Cut Short");
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), true));
    }
    EXPECT_EQ(Hidden(), QStringList());
    EXPECT_EQ(ReadAll(kept), mine);
    EXPECT_FALSE(QFileInfo::exists(dir_ + "/.~lock.mine#"));
    SessionDocumentKeeper::Close();
}

TEST_F(DocumentFiles, OpenRefusesWhatItCannotRead) {
    StartClosed();
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {"/x/job.txt", "Invalid file extention - .TXT"},
        {"noextension", "Invalid file extention - .NOEXTENSION"},
        {"/x/old.vor", "Invalid file extention - .VOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QString path = c.path;
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, c.message, MsgIcon::Critical, "Abort File Open");
        SessionDocumentKeeper::Open(SystemPath(path), false);
        EXPECT_FALSE(OpenState());
    }

    // A failed import leaves nothing of what it built.
    const auto handedNone = qScopeGuard([] { SessionDocumentKeeper::UseArchiveImport(nullptr); });
    {
        ArchiveImportStub failing([](QString&) {
            EnsureMainNetlist();
            QString name = "HALF";
            AddNetlist(name);
            return false;
        });
        SessionDocumentKeeper::UseArchiveImport(&failing);
        QString broken = dir_ + "/broken.vor";
        SessionDocumentKeeper::Open(SystemPath(broken), false);
        EXPECT_FALSE(OpenState());
        EXPECT_EQ(Window().Tabs, QStringList{"MAIN"});
    }

    // The legacy import, once handed, takes the archive.
    ArchiveImportStub taking([](QString& path) {
        path = path.left(path.size() - 3) + "qvf";
        State().NamedAs(SystemPath(path));
        return true;
    });
    SessionDocumentKeeper::UseArchiveImport(&taking);
    QString archive = dir_ + "/old.vor";
    SessionDocumentKeeper::Open(SystemPath(archive), false);
    EXPECT_TRUE(OpenState());
    EXPECT_EQ(State().DocumentPath().Text(), dir_ + "/old.qvf");
}

// What the program's writers leave when a copy is killed in the middle of a write: hidden new
// files, each named after the file it was to replace. The next open of a document in the folder
// settles every one of them: a whole save not older than its document is kept under a name the
// user sees (never over a file), whatever document it belongs to; an incomplete or overtaken
// save goes, and so does any other file cut short, each with a word; a file that a writer still
// writes is left to it.
TEST_F(DocumentFiles, SavesCutShortAreSettledAtTheNextOpen) {
    StartClosed();
    QString path = Place("program.qvf", "Job.qvf");
    const QByteArray whole = ReadAll(path);
    // A writer of `target`, in a process of its own, killed outright (kill -9) once it has
    // written `bytes`: its hidden file's name.
    const auto killedWriting = [&](const QString& target, const QByteArray& bytes,
                                   const char* word = nullptr) {
        const QStringList before = Hidden();
        EXPECT_TRUE(KilledWriting(dir_ + '/' + target, bytes, word)) << target.toStdString();
        for (const QString& name : Hidden()) {
            if (!before.contains(name)) return name;
        }
        ADD_FAILURE() << "no file left for " << target.toStdString();
        return QString();
    };
    // Its time of last change, `seconds` from the document's.
    const auto age = [&](const QString& name, int seconds) {
        struct stat document {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &document), 0);
        const timespec times[2] = {{document.st_mtime + seconds, 0},
                                   {document.st_mtime + seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir_ + '/' + name).constData(), times, 0),
                  0);
    };
    // The next open, told each of `texts` under `title`: then no hidden file is left, and the
    // document is as it was.
    const auto openTold = [&](const QStringList& texts, const QString& title) {
        {
            PromptScript prompts;
            for (const QString& text : texts) {
                prompts.ExpectMessage(MsgResult::OK, text, MsgIcon::Exclamation, title);
            }
            ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
        }
        EXPECT_EQ(Hidden(), QStringList());
        EXPECT_EQ(ReadAll(path), whole);
        SessionDocumentKeeper::Close();
    };
    const auto keptText = [&](const QString& saved, const QString& kept) {
        return "A save of " + dir_ + '/' + saved +
               " was cut short before the new file took its place: what that save wrote is kept "
               "as " +
               dir_ + '/' + kept + ".\nOpen " + dir_ + '/' + kept +
               " to see whether it holds your last changes; remove it when you no longer need it.";
    };

    // A save older than the document's last save is kept all the same: that later save may
    // have been made by a copy that was never told of it. A newer one is kept too, beside the
    // copy an earlier save cut short left, never over it.
    age(killedWriting("Job.qvf", whole), -3600);
    age(killedWriting("Job.qvf", whole), 60);
    WriteAll(dir_ + "/Job (save cut short).qvf", "kept from an earlier save cut short");
    const QString overtaken = dir_ + "/Job (save cut short 2).qvf";
    openTold(
        {"A save of " + path + " was cut short before its new file took its place, and " + path +
             " was saved again after it: what the save cut short wrote is kept as " + overtaken +
             ".\n" + path +
             " holds the later save, which may have been made without the changes in " + overtaken +
             ": open " + overtaken + " to see, and remove it when you no longer need it.",
         keptText("Job.qvf", "Job (save cut short 3).qvf")},
        "Save Cut Short");
    EXPECT_EQ(ReadAll(overtaken), whole);
    EXPECT_EQ(ReadAll(dir_ + "/Job (save cut short 3).qvf"), whole);
    EXPECT_EQ(ReadAll(dir_ + "/Job (save cut short).qvf"), "kept from an earlier save cut short");

    // Save As to a new name, cut short: the work is kept under that name.
    killedWriting("Job for Günter.qvf", whole);
    openTold({keptText("Job for Günter.qvf", "Job for Günter (save cut short).qvf")},
             "Save Cut Short");
    EXPECT_EQ(ReadAll(dir_ + "/Job for Günter (save cut short).qvf"), whole);
    EXPECT_FALSE(QFileInfo::exists(dir_ + "/Job for Günter.qvf"));

    // Cut short while it was being written (inside its records): nothing to open, so it goes,
    // and the user is told.
    age(killedWriting("Job.qvf", whole.left(38)), 60);
    openTold({"A save of " + path +
              " was cut short while its new file was being written: what it wrote was "
              "incomplete, and was removed.\n" +
              path + " is as it was last saved; changes made after that save are not in it."},
             "Save Cut Short");

    // A compile or an open killed while it wrote the program or a diagnostic file: they go,
    // named in one box, and the files of those names stay as they were (Job.bin and Job.dgn go
    // with the document's close). The box says nothing of those files: a compile removes the
    // earlier program as it begins, so a compile cut short may leave none.
    WriteAll(dir_ + "/Bimg.dgn", "an earlier compile's diagnostics");
    for (const char* name : {"Job.bin", "Job.dgn", "Bimg.dgn"}) killedWriting(name, "half");
    openTold({"VORN-QEX ended while it was writing these files, and what it wrote was "
              "incomplete: it was removed.\n" +
              dir_ + "/Bimg.dgn\n" + dir_ + "/Job.bin\n" + dir_ +
              "/Job.dgn\nCompile the document again where its program or diagnostic file is "
              "missing."},
             "Files Cut Short");
    EXPECT_EQ(ReadAll(dir_ + "/Bimg.dgn"), "an earlier compile's diagnostics");

    // A compile killed once its whole program was written, before it took its place: a whole
    // program, not an incomplete one.
    const QByteArray program = whole.right(108);
    ASSERT_TRUE(IsWholeProgram(program));
    killedWriting("Job.bin", program);
    openTold({"VORN-QEX ended after it compiled these programs, before they took their place: "
              "they were removed.\n" +
              dir_ + "/Job.bin\nCompile the document again to make its program."},
             "Files Cut Short");

    // An import killed while it wrote the document it made: an import cut short, not a save.
    killedWriting("Old.qvf", whole, RegularFileWriter::kImport);
    openTold({"An import of an archive was cut short before the document it made took the place "
              "of " +
              dir_ + "/Old.qvf: what it wrote was removed.\n" + dir_ +
              "/Old.qvf was not made; import the archive again to make it."},
             "Import Cut Short");
    EXPECT_FALSE(QFileInfo::exists(dir_ + "/Old.qvf"));

    // A PID export and a report's PDF killed before they took their place: they are made again
    // from the document, so they go, named in one box; the files of those names stay.
    WriteAll(dir_ + "/Job.pid", "an earlier export");
    killedWriting("Job.pid", "[HEADER]", RegularFileWriter::kExport);
    killedWriting("Wires.pdf", "%PDF-1.4", RegularFileWriter::kExport);
    const QString exportsTold =
        "VORN-QEX ended before these exported files took their place: what it wrote was "
        "removed.\n" +
        dir_ + "/Job.pid\n" + dir_ + "/Wires.pdf\nExport again where a file you need is missing.";
    openTold({exportsTold}, "Files Cut Short");
    EXPECT_EQ(ReadAll(dir_ + "/Job.pid"), "an earlier export");
    // An export to a folder settles what exports cut short left there before it writes.
    killedWriting("Job.pid", "[HEADER]", RegularFileWriter::kExport);
    killedWriting("Wires.pdf", "%PDF-1.4", RegularFileWriter::kExport);
    {
        MessageReport told;
        SettleCutShortExports(SystemPath(dir_ + "/Other.pid"), told);
        ASSERT_EQ(told.Messages().size(), 1);
        EXPECT_EQ(told.Messages()[0].text, exportsTold);
        EXPECT_EQ(Hidden(), QStringList());
    }
    QFile::remove(dir_ + "/Job.pid");

    // A file of that form that no writer of the program makes there is no leftover of its own:
    // it is left alone, and nothing is said.
    const QString notes = killedWriting("Job.txt", "notes");
    {
        PromptScript prompts;
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
    }
    SessionDocumentKeeper::Close();
    EXPECT_EQ(Hidden(), QStringList{notes});
    EXPECT_EQ(ReadAll(dir_ + '/' + notes), "notes");
    QFile::remove(dir_ + '/' + notes);
}

// Another user's copy killed while it saved a document leaves that user's work in a hidden file:
// a copy of this user that opens the document tells of it, says whose it is, and keeps it under
// a name the user sees, even though the document was saved after it. Where the copy may not
// move it (another user's file in a shared folder with the sticky bit), it says whose it is and
// where, and leaves it as it is.
TEST_F(DocumentFiles, AnotherUsersSaveCutShortIsToldWhoeverOpensTheDocument) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may write as another user";
    constexpr uid_t kOther = 65534;
    StartClosed();
    // A shared folder with the sticky bit, which the other user reaches.
    QTemporaryDir shared(QDir::tempPath() + "/vorn-shared-XXXXXX");
    ASSERT_TRUE(shared.isValid());
    dir_ = shared.path();
    ASSERT_EQ(::chmod(QFile::encodeName(dir_).constData(), 01777), 0);
    const pid_t probe = ::fork();
    if (probe == 0) {
        ::_exit(::setgid(kOther) == 0 && ::setuid(kOther) == 0 &&
                        ::access(QFile::encodeName(dir_).constData(), W_OK | X_OK) == 0
                    ? 0
                    : 1);
    }
    int reached = -1;
    ::waitpid(probe, &reached, 0);
    if (!WIFEXITED(reached) || WEXITSTATUS(reached) != 0) {
        GTEST_SKIP() << "the other user may not reach the temporary folder";
    }
    QString path = Place("program.qvf", "Job.qvf");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const QByteArray whole = ReadAll(path);
    // A copy of `user` killed while it saved Job.qvf, once it wrote the whole document: the
    // hidden file it left.
    const auto killedSavingAs = [&](uid_t user) {
        const QStringList before = Hidden();
        EXPECT_TRUE(KilledWriting(path, whole, nullptr, user));
        const QStringList after = Hidden();
        return after.size() == before.size() + 1 ? after.back() : QString();
    };
    const QString theirs = killedSavingAs(kOther);
    ASSERT_FALSE(theirs.isEmpty());
    // The document was saved after it, by a copy that was never told.
    struct stat document {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &document), 0);
    const timespec earlier[2] = {{document.st_mtime - 3600, 0}, {document.st_mtime - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir_ + '/' + theirs).constData(), earlier,
                          AT_SYMLINK_NOFOLLOW),
              0);
    const QString kept = dir_ + "/Job (save cut short).qvf";
    const QString other = LockFile::UserName(kOther);
    {
        PromptScript prompts;
        prompts.ExpectMessage(
            MsgResult::OK,
            "A save of " + path + " by user " + other +
                " was cut short before its new file took its place, and " + path +
                " was saved again after it: what the save cut short wrote is kept as " + kept +
                ".\n" + path +
                " holds the later save, which may have been made without the changes in " + kept +
                ": open " + kept + " to see, and remove it when you no longer need it.",
            MsgIcon::Exclamation, "Save Cut Short");
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
    }
    SessionDocumentKeeper::Close();
    EXPECT_EQ(Hidden(), QStringList());
    EXPECT_EQ(ReadAll(kept), whole);
    ASSERT_TRUE(QFile::remove(kept));

    // This user's, found by the other user's copy when it opens or saves the document, which may
    // not move it.
    const QString ours = killedSavingAs(::geteuid());
    ASSERT_FALSE(ours.isEmpty());
    const QString hidden = dir_ + '/' + ours;
    const vorn_test::ChildRun seen = vorn_test::RunInChild(
        [&] {
            if (::setgid(kOther) != 0 || ::setuid(kOther) != 0) return std::string("not run");
            // What its open and its save do first in the folder.
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK);
            MessageReport told;
            SettleCutShortSaves(FileAccess::Current(), SystemPath(path), told);
            told.Show();
            return Boxes(prompts);
        },
        60000);
    EXPECT_TRUE(seen.ended);
    const QString me = LockFile::ThisUser();
    EXPECT_EQ(seen.report,
              ("Save Cut Short|A save of " + path + " by user " + me +
               " was cut short before the new file took its place: what that save wrote is in "
               "the hidden file " +
               hidden + " of user " + me + ", which you may not rename or remove.\nOpen " + hidden +
               " to see whether it holds changes that " + path + " does not. User " + me +
               " or the owner of the folder can keep it under another name or remove it.")
                  .toStdString());
    EXPECT_EQ(Hidden(), QStringList{ours});
    EXPECT_EQ(ReadAll(hidden), whole);
    EXPECT_EQ(ReadAll(path), whole);
    ASSERT_TRUE(QFile::remove(hidden));
}

// A document opened through a hard link in another folder: a save cut short beside its other
// name cannot be found from here, and the user is told where it was not looked for; opened under
// that name, it is found and kept. Other names in the document's own folder are looked through
// with it.
TEST_F(DocumentFiles, ASaveCutShortBesideAnotherNameOfTheFileIsFoundOrSaidWhereNotLooked) {
    StartClosed();
    QString path = Place("program.qvf", "Job.qvf");
    const QByteArray whole = ReadAll(path);
    const QString others = TestEnv::NewTempDir();
    QString hard = others + "/Hard.qvf";
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(dir_ + "/Same.qvf").constData()),
              0);
    ASSERT_TRUE(KilledWriting(hard, whole));
    const auto notLooked = [](const QString& opened, const QString& names, const QString& folder) {
        return opened + " also has " + names +
               " in other folders, which VORN-QEX cannot find: saves of it cut short were "
               "looked for only in " +
               folder +
               ", not beside those names.\nOpen the document under its other names to have "
               "saves cut short looked for there.";
    };
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, notLooked(path, "another name (a hard link)", dir_),
                              MsgIcon::Information, "Other Names of the Document");
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
    }
    SessionDocumentKeeper::Close();
    const QString kept = others + "/Hard (save cut short).qvf";
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "A save of " + hard +
                                  " was cut short before the new file took its place: what that "
                                  "save wrote is kept as " +
                                  kept + ".\nOpen " + kept +
                                  " to see whether it holds your last changes; remove it when you "
                                  "no longer need it.",
                              MsgIcon::Exclamation, "Save Cut Short");
        prompts.ExpectMessage(MsgResult::OK, notLooked(hard, "2 other names (hard links)", others),
                              MsgIcon::Information, "Other Names of the Document");
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(hard), false));
    }
    SessionDocumentKeeper::Close();
    EXPECT_EQ(ReadAll(kept), whole);
    EXPECT_TRUE(
        QDir(others).entryList(QStringList{".vorn-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A file that a writer of another copy is still writing in the folder is its own: an open and a
// save there leave it alone, and it takes its place when its writer is done.
TEST_F(DocumentFiles, AFileAnotherCopyIsWritingIsLeftToIt) {
    StartClosed();
    QString path = Place("program.qvf", "Job.qvf");
    const QByteArray whole = ReadAll(path);
    int wrote[2];
    int finish[2];
    ASSERT_EQ(::pipe(wrote), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(finish[1]);
        RegularFileWriter file;
        char go = 0;
        const bool done = file.Open(QFile::encodeName(dir_ + "/Other.qvf").toStdString()) ==
                              RegularFileWriter::Result::Done &&
                          file.Write(whole.constData(), std::size_t(whole.size())) &&
                          ::write(wrote[1], "w", 1) == 1 && ::read(finish[0], &go, 1) == 1 &&
                          file.Finish() == RegularFileWriter::Result::Done;
        file.Close();
        ::_exit(done ? 0 : 1);
    }
    // Whatever fails, the writer is let go and waited for.
    int status = -1;
    const auto letGo = qScopeGuard([&] {
        for (const int fd : {wrote[0], wrote[1], finish[0], finish[1]}) ::close(fd);
        if (status == -1) ::waitpid(writer, &status, 0);
    });
    char mark = 0;
    ASSERT_EQ(::read(wrote[0], &mark, 1), 1);
    {
        PromptScript prompts;  // nothing to tell
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
        EXPECT_TRUE(::WriteDocument(path));
    }
    EXPECT_EQ(Hidden().size(), 1);
    ASSERT_EQ(::write(finish[1], "f", 1), 1);
    ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Hidden(), QStringList());
    EXPECT_EQ(ReadAll(dir_ + "/Other.qvf"), whole);
    SessionDocumentKeeper::Close();
}

// Opening a file that is no sound document, or of no kind the program opens, leaves the open
// document as it was: its netlists, rows, name, caption, modified state and program.
TEST_F(DocumentFiles, AFailedOpenLeavesTheOpenDocumentAsItWas) {
    StartClosed();
    QString open = Place("program.qvf", "Job.qvf");
    ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(open), false));
    Document& document = State();
    const int netlists = document.Netlists().Count();
    const std::shared_ptr<CNetList> main = document.MainNetlist();  // kept alive whatever happens
    RecordArray& wires = main->WireTable->gridarray;
    const int row = wires.AppendRow();
    wires.Set(row, CWireTable::colWire, Variant(QString("W99")));
    SetModified(true);
    const QByteArray program = ReadAll(dir_ + "/Job.bin");
    ASSERT_FALSE(program.isEmpty());
    const int openings = Window().AnnouncedCount(DocumentChange::Opened | DocumentChange::Closed);

    const QByteArray sound = Fixture("two_variants.qvf");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"empty.qvf", QByteArray(), "is empty"},
        {"cut.qvf", sound.left(sound.size() / 2), "ends early"},
        {"netlist.qvf", "[netlist]\r\nMAIN\r\n", "is a PID text file"},
        {"plain.txt", "text", "Invalid file extention - .TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = dir_ + "/" + c.name;
        WriteAll(path, c.bytes);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, c.message, MsgIcon::Critical);
        EXPECT_FALSE(SessionDocumentKeeper::Open(SystemPath(path), false));
        EXPECT_EQ(OpenState(), &document);
        EXPECT_EQ(document.DocumentPath().Text(), open);
        // Nothing was opened or closed: the window has nothing to follow.
        EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Opened | DocumentChange::Closed),
                  openings);
        EXPECT_TRUE(IsModified());
        EXPECT_EQ(document.Netlists().Count(), netlists);
        EXPECT_EQ(document.MainNetlist(), main);
        EXPECT_EQ(wires.RowCount(), row);
        EXPECT_EQ(wires.At(row, CWireTable::colWire).ToString(), "W99");
        EXPECT_EQ(ReadAll(dir_ + "/Job.bin"), program);
        EXPECT_TRUE(Window().Closings.isEmpty());
        QFile::remove(path);
    }
    SessionDocumentKeeper::Close();
}

// A document larger than memory takes is refused with the step at work and a line that says so,
// and the program goes on: found while the file is read, the open document stays as it was;
// found while its tables fill, nothing of the new one stays, and the next open works.
TEST_F(DocumentFiles, ADocumentMemoryCannotTakeIsRefusedInWords) {
#if defined(VORN_ADDRESS_SANITIZED)
    GTEST_SKIP() << "the address sanitizer's reserve leaves no room for a memory cap";
#endif
    // 8 MB of wires in 20 netlists, which take more than ten times that as table rows.
    constexpr int kNetlists = 20;
    QByteArray bytes = Fixture("empty.qvf").left(28) + RecordHeader(150, 1, kNetlists, 0);
    for (int n = 1; n <= kNetlists; ++n) {
        Put16(bytes, n);
        Put16(bytes, 0);
        PutText(bytes, "N" + QByteArray::number(n));
    }
    for (int n = 1; n <= kNetlists; ++n) {
        bytes += RecordHeader(DocRecordType::Wire, 2, kMaxTableRows, n);
        for (int row = 1; row <= kMaxTableRows; ++row) {
            Put16(bytes, row);
            Put16(bytes, 0);
            PutText(bytes, "W");
            PutText(bytes, "RED");
            PutText(bytes, "");
        }
    }
    bytes += RecordHeader(DocRecordType::End, 1, 0, 0);
    const QString large = dir_ + "/Large.qvf";
    WriteAll(large, bytes);
    const QString cause = "\nThe document " + large +
                          " is too large to open: there is not enough free memory for what it "
                          "holds. Close other programs, then open it again.";

    StartClosed();
    QString open = Place("program.qvf", "Job.qvf");
    ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(open), false));
    const struct {
        const char* what;
        rlim_t cap;
        QString box;
        QString after;
    } cases[] = {
        {"reading the file", rlim_t(bytes.size()) / 2,
         "Abort File Read|Error reading file at start" + cause, open},
        {"filling the tables", 6 * rlim_t(bytes.size()),
         "Abort File Read|Error reading file at Wire table" + cause,
         "no document|" + dir_ + "/two.qvf"},
    };
    bytes.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] {
                std::string report;
                {
                    PromptScript prompts;
                    prompts.ExpectMessage(MsgResult::OK);
                    if (SessionDocumentKeeper::Open(SystemPath(large), false))
                        return std::string("opened");
                    report = Boxes(prompts) + '\n';
                }
                if (const Document* document = OpenState()) {
                    return report + document->DocumentPath().Text().toStdString();
                }
                if (Window().Tabs != QStringList{"MAIN"}) return report + "tabs left behind";
                QString next = Place("two_variants.qvf", "two.qvf");
                if (!SessionDocumentKeeper::Open(SystemPath(next), false))
                    return report + "the next open failed";
                return report + "no document|" + State().DocumentPath().Text().toStdString();
            },
            60000, c.cap);
        EXPECT_TRUE(run.ended) << run.report;
        EXPECT_EQ(run.report, (c.box + u'\n' + c.after).toStdString());
    }
    EXPECT_EQ(State().DocumentPath().Text(), open);
}
