// Files kept whole when the program is started as a hostile user starts it, each in a process of
// its own: a second copy on a document the first has open, shipped templates that are no files,
// a working folder whose path the system cannot give.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "ChildRun.h"
#include "DocumentLockFiles.h"
#include "FileRefusals.h"
#include "ProgramMainWindow.h"
#include "PromptScript.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "app/modMain.h"
#include "document/DocumentLock.h"
#include "document/modProgramFile.h"
#include "model/Document.h"
#include "model/UserFolders.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "platform/SettingsStore.h"
#include "shell/SessionDocument.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/SessionObjects.h"
#include "shell/frmMDImain.h"

namespace {

const QString kEmptyDocument = QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/empty.qvf";
// A document that holds a program (108 bytes) after its end record.
const QString kProgramDocument = QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/program.qvf";

class KeptWhole : public ::testing::Test {
protected:
    void SetUp() override { TestEnv::Settings().SetFolder(TestEnv::NewTempDir()); }
    void TearDown() override { TestEnv::Settings().SetFolder(QString()); }

    // A copy of the empty document in a folder of its own; its path.
    static QString NewDocument() {
        const QString path = TestEnv::NewTempDir() + "/JOB.qvf";
        EXPECT_TRUE(QFile::copy(kEmptyDocument, path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Starts the program as main does, with `arguments`, past its splash.
    static std::unique_ptr<CProgramSession> Start(const QStringList& arguments) {
        int64_t now = 0;
        return Main(arguments, [&] { return now += 1000; });
    }
    // Starts the program on `arguments` and waits for the first box it shows.
    static std::unique_ptr<CProgramSession> StartTillBox(const QStringList& arguments,
                                                         const PromptScript& prompts) {
        std::unique_ptr<CProgramSession> session = Start(arguments);
        (void)QTest::qWaitFor([&] { return !prompts.Boxes().empty(); }, 20000);
        return session;
    }
    // The boxes shown, one line each ("title|text", its lines joined by "/"), and whether a
    // document is open.
    static std::string Seen(const PromptScript& prompts) {
        QStringList lines;
        for (const auto& box : prompts.Boxes()) {
            lines << box.title + u'|' + QString(box.text).replace(u'\n', u'/');
        }
        lines << (OpenState() ? "open" : "none");
        return lines.join(u'\n').toStdString();
    }
    // What a copy's compile wrote at `path`.
    static void Put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

// The program started on `path` in a process of its own that keeps it open until killed, with
// the runtime folder `runtime` (the test's when empty) and, once the document is open, `then`
// done there (false: the copy counts as not started); its process id, once all that is done
// (-1 when it was not).
pid_t StartFirstCopy(const QString& path, const QString& runtime = QString(),
                     const std::function<bool(CProgramSession&)>& then = {}) {
    const QString opened = TestEnv::NewTempDir() + "/opened";
    const pid_t copy = ::fork();
    if (copy == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        if (!runtime.isEmpty()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        int64_t now = 0;
        const std::unique_ptr<CProgramSession> session = Main({path}, [&] { return now += 1000; });
        if (QTest::qWaitFor([] { return OpenState() != nullptr; }, 20000) &&
            (!then || then(*session))) {
            QFile(opened).open(QIODevice::WriteOnly);
        }
        for (;;) QTest::qWait(1000);
    }
    if (copy < 0 || !QTest::qWaitFor([&] { return QFile::exists(opened); }, 30000)) {
        if (copy > 0) {
            ::kill(copy, SIGKILL);
            ::waitpid(copy, nullptr, 0);
        }
        return -1;
    }
    return copy;
}

// Ends a copy StartFirstCopy started, once.
void EndCopy(pid_t& copy) {
    if (copy <= 0) return;
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    copy = -1;
}

// A runtime folder of another login.
QString OtherRuntimeFolder() {
    const QString folder = TestEnv::NewTempDir();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// A second copy started on a document the first has open says so and opens nothing: the first
// copy's program file stays as it wrote it, also when the second ends. Once the first copy is
// gone (killed: its lock stays behind), the next copy opens the document.
TEST_F(KeptWhole, ASecondCopyLeavesADocumentOpenInTheFirstAlone) {
    const QString path = NewDocument();
    const QString program = path.chopped(4) + ".bin";
    pid_t first = StartFirstCopy(path);
    ASSERT_GT(first, 0) << "the first copy did not open the document";
    const auto killFirst = [&] { EndCopy(first); };
    const auto killed = qScopeGuard(killFirst);
    // What the first copy's compile wrote.
    const QByteArray compiled("the first copy's program");
    ASSERT_NO_FATAL_FAILURE(Put(program, compiled));
    const vorn_test::ChildRun second = vorn_test::RunInChild(
        [&] {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK);
            std::unique_ptr<CProgramSession> session = StartTillBox({path}, prompts);
            const std::string seen = Seen(prompts);
            session.reset();
            return seen;
        },
        60000);
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(second.report, "Abort File Open|" + path.toStdString() +
                                 " is open in another copy of the program./Work on it in that "
                                 "copy, or close it there and open it again here.\nnone");
    EXPECT_EQ(Contents(program), compiled);

    killFirst();
    const vorn_test::ChildRun third = vorn_test::RunInChild(
        [&] {
            PromptScript prompts;
            const std::unique_ptr<CProgramSession> session = Start({path});
            (void)QTest::qWaitFor([] { return OpenState() != nullptr; }, 10000);
            return Seen(prompts);
        },
        60000);
    EXPECT_TRUE(third.ended);
    EXPECT_EQ(third.report, "open");
}

// The program started on `arguments` in a child, with the runtime folder `runtime` (the test's
// when empty), answering its first box with `answer`; what it showed and whether a document is
// open then (see Seen). A copy that waits on anything fails the deadline.
vorn_test::ChildRun SecondCopy(const QStringList& arguments, const QString& runtime = QString(),
                               MsgResult answer = MsgResult::OK) {
    return vorn_test::RunInChild(
        [&] {
            if (!runtime.isEmpty()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
            PromptScript prompts;
            prompts.ExpectMessage(answer);
            int64_t now = 0;
            std::unique_ptr<CProgramSession> session = Main(arguments, [&] { return now += 1000; });
            (void)QTest::qWaitFor([&] { return !prompts.Boxes().empty(); }, 20000);
            QTest::qWait(100);
            QStringList lines;
            for (const auto& box : prompts.Boxes()) {
                lines << box.title + u'|' + QString(box.text).replace(u'\n', u'/');
            }
            lines << (OpenState() ? "open" : "none");
            session.reset();
            return lines.join(u'\n').toStdString();
        },
        60000);
}

// Two logins share a folder: a copy with a runtime folder of its own still finds the document
// open in the first, by the lock beside the document, and leaves its program alone.
TEST_F(KeptWhole, ACopyOfAnotherLoginFindsTheDocumentOpen) {
    const QString path = NewDocument();
    const QString program = path.chopped(4) + ".bin";
    pid_t first = StartFirstCopy(path);
    ASSERT_GT(first, 0) << "the first copy did not open the document";
    const auto killed = qScopeGuard([&] { EndCopy(first); });
    const QByteArray compiled("the first copy's program");
    ASSERT_NO_FATAL_FAILURE(Put(program, compiled));
    const vorn_test::ChildRun second = SecondCopy({path}, OtherRuntimeFolder());
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(second.report, "Abort File Open|" + path.toStdString() +
                                 " is open in another copy of the program./Work on it in that "
                                 "copy, or close it there and open it again here.\nnone");
    EXPECT_EQ(Contents(program), compiled);
}

// Every name that reaches the document's files meets its lock, in a copy of another login too:
// another letter case of its extension, a template of its name, the folder through a link; and
// the document's own file under another name (a hard link). None is opened, and the first
// copy's program stays.
TEST_F(KeptWhole, EveryNameThatReachesTheDocumentsFilesMeetsItsLock) {
    const QString path = NewDocument();
    const QString folder = QFileInfo(path).path();
    const QString program = folder + "/JOB.bin";
    const QString others = TestEnv::NewTempDir();
    const QString linked = TestEnv::NewTempDir() + "/linked";
    ASSERT_TRUE(QFile::link(folder, linked));
    ASSERT_TRUE(QFile::copy(path, folder + "/JOB.QVF"));
    ASSERT_TRUE(QFile::copy(path, folder + "/JOB.qvt"));
    ASSERT_TRUE(QFile::copy(path, folder + "/job.qvf"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(others + "/HARD.qvf").constData()),
              0);
    pid_t first = StartFirstCopy(path);
    ASSERT_GT(first, 0) << "the first copy did not open the document";
    const auto killed = qScopeGuard([&] { EndCopy(first); });
    const QByteArray compiled("the first copy's program");
    ASSERT_NO_FATAL_FAILURE(Put(program, compiled));
    const std::string held = path.toStdString();
    const auto shares = [&](const QString& name) {
        const std::string other = (folder + '/' + name).toStdString();
        return "Abort File Open|" + other +
               " shares the files named after it (JOB.bin, JOB.dgn) with " + held +
               ", which is open in another copy of the program./Work on " + held +
               " in that copy, or close it there and open " + other + " again here.\nnone";
    };
    const struct {
        QString path;
        QString runtime;
        std::string seen;
    } cases[] = {
        {folder + "/JOB.QVF", OtherRuntimeFolder(), shares("JOB.QVF")},
        {folder + "/JOB.qvt", OtherRuntimeFolder(), shares("JOB.qvt")},
        // A name in other letters: the box says why, true also where the folder tells them apart.
        {folder + "/job.qvf", OtherRuntimeFolder(),
         "Abort File Open|" + (folder + "/job.qvf").toStdString() +
             " differs only in letter case from " + held +
             ", which is open in another copy of the program. The program takes such names for "
             "one document, since a disk that ignores letter case (a share, a memory card) holds "
             "one file for both, and their programs (job.bin, JOB.bin) would be one./Work on " +
             held + " in that copy, or close it there and open " +
             (folder + "/job.qvf").toStdString() + " again here, or give " +
             (folder + "/job.qvf").toStdString() + " a name of its own.\nnone"},
        {linked + "/JOB.qvf", OtherRuntimeFolder(),
         "Abort File Open|" + linked.toStdString() +
             "/JOB.qvf is open in another copy of the program./Work on it in that copy, or "
             "close it there and open it again here.\nnone"},
        {others + "/HARD.qvf", QString(),
         "Abort File Open|" + others.toStdString() + "/HARD.qvf is the same file as " + held +
             ", which is open in another copy of the program./Work on it in that copy, or close "
             "it there and open it again here.\nnone"},
        // Another login sees none of the first copy's runtime locks: the file's own lock holds.
        {others + "/HARD.qvf", OtherRuntimeFolder(),
         "Abort File Open|" + others.toStdString() +
             "/HARD.qvf is open in another copy of the program./Work on it in that copy, or "
             "close it there and open it again here.\nnone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const vorn_test::ChildRun second = SecondCopy({c.path}, c.runtime);
        EXPECT_TRUE(second.ended);
        EXPECT_EQ(second.report, c.seen);
        EXPECT_EQ(Contents(program), compiled);
    }
}

// A backslash is a letter of a name here: "x\JOB.qvf" names its files x\JOB.bin and x\JOB.dgn,
// so it shares none with JOB.qvf beside it, which opens while the other is open in another copy.
TEST_F(KeptWhole, ANameHoldingABackslashSharesNoFilesWithTheNameAfterIt) {
    const QString path = NewDocument();
    const QString held = QFileInfo(path).path() + "/x\\JOB.qvf";
    ASSERT_TRUE(QFile::copy(path, held));
    pid_t first = StartFirstCopy(held, OtherRuntimeFolder());
    ASSERT_GT(first, 0) << "the first copy did not open the document";
    const auto killed = qScopeGuard([&] { EndCopy(first); });
    const vorn_test::ChildRun second = vorn_test::RunInChild(
        [&] {
            PromptScript prompts;
            const std::unique_ptr<CProgramSession> session = Start({path});
            (void)QTest::qWaitFor([&] { return OpenState() || !prompts.Boxes().empty(); }, 10000);
            return Seen(prompts);
        },
        60000);
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(second.report, "open");
}

// The lock file beside the document gone (a tidy-up removed it), the first copy's lock on the
// document's own file still keeps a copy of another login out of every document that shares its
// files: a template of its name, in any letter case, is refused, and the first copy's program
// stays.
TEST_F(KeptWhole, TheDocumentsOwnLockKeepsItsNamesWithNoLockFileBeside) {
    const QString path = NewDocument();
    const QString folder = QFileInfo(path).path();
    const QString program = folder + "/JOB.bin";
    ASSERT_TRUE(QFile::copy(path, folder + "/JOB.qvt"));
    ASSERT_TRUE(QFile::copy(path, folder + "/job.QVT"));
    const QString beside = DocumentLockFiles(path).at(0);
    pid_t first = StartFirstCopy(path);
    ASSERT_GT(first, 0) << "the first copy did not open the document";
    const auto killed = qScopeGuard([&] { EndCopy(first); });
    ASSERT_TRUE(QFile::remove(beside));
    const QByteArray compiled("the first copy's program");
    ASSERT_NO_FATAL_FAILURE(Put(program, compiled));
    const std::string held = path.toStdString();
    const std::string templ = (folder + "/JOB.qvt").toStdString();
    const std::string other = (folder + "/job.QVT").toStdString();
    const struct {
        QString path;
        std::string seen;
    } cases[] = {
        {folder + "/JOB.qvt",
         "Abort File Open|" + templ + " shares the files named after it (JOB.bin, JOB.dgn) with " +
             held + ", which is open in another copy of the program./Work on " + held +
             " in that copy, or close it there and open " + templ + " again here.\nnone"},
        {folder + "/job.QVT",
         "Abort File Open|" + other + " differs only in letter case from " + held +
             ", which is open in another copy of the program. The program takes such names for "
             "one document, since a disk that ignores letter case (a share, a memory card) holds "
             "one file for both, and their programs (job.bin, JOB.bin) would be one./Work on " +
             held + " in that copy, or close it there and open " + other + " again here, or give " +
             other + " a name of its own.\nnone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const vorn_test::ChildRun second = SecondCopy({c.path}, OtherRuntimeFolder());
        EXPECT_TRUE(second.ended);
        EXPECT_EQ(second.report, c.seen);
        EXPECT_EQ(Contents(program), compiled);
    }
}

// A copy that may not write in its document's folder makes no lock file beside the document: its
// lock on the document's own file keeps a copy of another login out of the document and of a
// template of its name all the same, so the program kept beside the document stays. What stands
// there under the document's names was never that copy's: its close neither removes nor names
// it.
TEST_F(KeptWhole, ACopyThatMayNotWriteBesideItsDocumentStillKeepsItsNames) {
    const QString folder = TestEnv::NewTempDir();
    const QString path = folder + "/z.qvf";
    const QString templ = folder + "/z.qvt";
    const QString program = folder + "/z.bin";
    ASSERT_TRUE(QFile::copy(kProgramDocument, path));
    ASSERT_TRUE(QFile::copy(kEmptyDocument, templ));
    const QByteArray kept("the program the folder's owner keeps beside the document");
    ASSERT_NO_FATAL_FAILURE(Put(program, kept));
    const QString beside = DocumentLockFiles(path).at(0);
    // The holder closes its document when the test asks, and says what it showed then.
    const QString asked = TestEnv::NewTempDir() + "/close";
    const QString closed = asked + ".seen";
    pid_t holder = -1;
    {
        FileRefusals refusals;
        refusals.Refuse(folder, FileAccess::Mode::Write, EROFS)
            .Refuse(program, FileAccess::Mode::Write, EROFS)
            .Refuse(folder + "/z.dgn", FileAccess::Mode::Write, EROFS);
        holder = StartFirstCopy(path, QString(), [&](CProgramSession&) {
            auto* ask = new QTimer;
            QObject::connect(ask, &QTimer::timeout, [ask, asked, closed] {
                if (!QFile::exists(asked)) return;
                ask->stop();
                PromptScript prompts;
                ProgramMainWindow().MenuItem("mnuClose")->trigger();
                QFile seen(closed + ".part");
                if (seen.open(QIODevice::WriteOnly))
                    seen.write(QByteArray::fromStdString(Seen(prompts)));
                seen.close();
                QFile::rename(closed + ".part", closed);
            });
            ask->start(50);
            return true;
        });
    }
    const auto killed = qScopeGuard([&] { EndCopy(holder); });
    ASSERT_GT(holder, 0) << "the holder did not open the document";
    ASSERT_FALSE(QFileInfo::exists(beside)) << "the holder made a lock file beside the document";

    const std::string held = path.toStdString();
    const struct {
        QString path;
        std::string seen;
    } cases[] = {
        {templ, "Abort File Open|" + templ.toStdString() +
                    " shares the files named after it (z.bin, z.dgn) with " + held +
                    ", which is open in another copy of the program./Work on " + held +
                    " in that copy, or close it there and open " + templ.toStdString() +
                    " again here.\nnone"},
        {path, "Abort File Open|" + held +
                   " is open in another copy of the program./Work on it in that copy, or close it "
                   "there and open it again here.\nnone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const vorn_test::ChildRun second = SecondCopy({c.path}, OtherRuntimeFolder());
        EXPECT_TRUE(second.ended);
        EXPECT_EQ(second.report, c.seen);
        EXPECT_EQ(Contents(program), kept);
    }

    ASSERT_NO_FATAL_FAILURE(Put(asked, "close"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(closed); }, 30000))
        << "the holder did not close its document";
    EXPECT_EQ(Contents(closed).toStdString(), "none");
    EXPECT_EQ(Contents(program), kept);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"z.bin", "z.qvf", "z.qvt"}));
}

// A save puts a new file in the document's place: a hard link made to the saved document then
// meets its lock as the document's own name does, while a link made before the save names the
// file the save replaced, which is no longer the document, and opens.
TEST_F(KeptWhole, AHardLinkToTheSavedDocumentMeetsItsLock) {
    const QString path = NewDocument();
    const QString others = TestEnv::NewTempDir();
    const QString before = others + "/BEFORE.qvf";
    const QString after = others + "/AFTER.qvf";
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(before).constData()),
              0);
    pid_t first = StartFirstCopy(path, QString(), [](CProgramSession&) {
        ProgramMainWindow().MenuItem("mnuSave")->trigger();
        return OpenState() && !OpenState()->DocumentModified();
    });
    ASSERT_GT(first, 0) << "the first copy did not save the document";
    const auto killed = qScopeGuard([&] { EndCopy(first); });
    struct stat saved {};
    struct stat old {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &saved), 0);
    ASSERT_EQ(::stat(QFile::encodeName(before).constData(), &old), 0);
    ASSERT_NE(saved.st_ino, old.st_ino) << "the save kept the file in place";
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(after).constData()), 0);

    const vorn_test::ChildRun linked = SecondCopy({after});
    EXPECT_TRUE(linked.ended);
    EXPECT_EQ(linked.report, "Abort File Open|" + after.toStdString() + " is the same file as " +
                                 path.toStdString() +
                                 ", which is open in another copy of the program./Work on it in "
                                 "that copy, or close it there and open it again here.\nnone");
    const vorn_test::ChildRun replaced = vorn_test::RunInChild(
        [&] {
            PromptScript prompts;
            const std::unique_ptr<CProgramSession> session = Start({before});
            (void)QTest::qWaitFor([] { return OpenState() != nullptr; }, 20000);
            return Seen(prompts);
        },
        60000);
    EXPECT_TRUE(replaced.ended);
    EXPECT_EQ(replaced.report, "open");
}

// The user nobody: another user of a shared folder.
constexpr const char* kOtherUser = "65534";
const char* const kOtherUserDocument = "VORN_OTHER_USER_DOCUMENT";
const char* const kOtherUserReport = "VORN_OTHER_USER_REPORT";
const char* const kOtherUserStays = "VORN_OTHER_USER_STAYS";

// Starts this test binary's OtherUsersCopy as the other user, on `document`, reporting into
// `shared`; with `stays`, the copy keeps the document open until it is killed. Its process id.
pid_t StartAsOtherUser(const QString& document, const QString& shared, bool stays) {
    const QString report = shared + "/report";
    QFile::remove(report);
    const QString temp = shared + "/tmp";
    QDir().mkpath(temp);
    QFile::setPermissions(temp, QFileDevice::Permissions(0x7777));
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        qputenv(kOtherUserDocument, QFile::encodeName(document));
        qputenv(kOtherUserReport, QFile::encodeName(report));
        if (stays) qputenv(kOtherUserStays, "1");
        qputenv("TMPDIR", QFile::encodeName(temp));
        const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
        ::execlp("setpriv", "setpriv", "--reuid", kOtherUser, "--regid", kOtherUser,
                 "--clear-groups", self.constData(), "--gtest_filter=KeptWhole.OtherUsersCopy",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// What the other user's copy reported: the boxes it showed and whether it opened the document
// (see Seen); empty when it did not report.
std::string OtherUsersReport(const QString& shared) {
    QFile file(shared + "/report");
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Runs this test binary's OtherUsersCopy as the other user, on `document`, until it ends: what
// it reported.
std::string RunAsOtherUser(const QString& document, const QString& shared) {
    const pid_t child = StartAsOtherUser(document, shared, false);
    if (child < 0) return std::string();
    // The copy answers its box by script; a copy that waits on anything is ended.
    bool ended = false;
    for (int waited = 0; waited < 60000 && !ended; waited += 50) {
        ended = ::waitpid(child, nullptr, WNOHANG) == child;
        if (!ended) QTest::qWait(50);
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return OtherUsersReport(shared);
}

// Whether the other user may run this test binary and write in `shared` (the folders above
// either may be closed to others).
bool OtherUserMayRunTestsIn(const QString& shared) {
    const auto other = [](const QStringList& test) {
        return QProcess::execute("setpriv", QStringList{"--reuid", kOtherUser, "--regid",
                                                        kOtherUser, "--clear-groups", "test"} +
                                                test) == 0;
    };
    return other({"-x", QCoreApplication::applicationFilePath()}) && other({"-w", shared});
}

// The other user's copy that the tests of another user start; run by itself, it skips.
TEST_F(KeptWhole, OtherUsersCopy) {
    const QByteArray document = qgetenv(kOtherUserDocument);
    if (document.isEmpty()) GTEST_SKIP() << "started by the tests of another user only";
    const bool stays = !qgetenv(kOtherUserStays).isEmpty();
    PromptScript prompts;
    if (!stays) prompts.ExpectMessage(MsgResult::OK);
    std::unique_ptr<CProgramSession> session = Start({QFile::decodeName(document)});
    (void)QTest::qWaitFor([&] { return stays ? OpenState() != nullptr : !prompts.Boxes().empty(); },
                          20000);
    const std::string seen = Seen(prompts);
    if (!stays) session.reset();
    // Written whole under another name first: the test reads it once it stands.
    const QString reportPath = QFile::decodeName(qgetenv(kOtherUserReport));
    {
        QFile report(reportPath + ".part");
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write(QByteArray::fromStdString(seen));
    }
    ASSERT_TRUE(QFile::rename(reportPath + ".part", reportPath));
    // Kept open until the test kills it, or ends without doing so.
    const pid_t test = ::getppid();
    while (stays && ::getppid() == test) QTest::qWait(200);
}

// Another user of a shared folder meets the lock the first copy keeps beside the document: the
// second copy, run as that user, opens nothing and names whose copy has it, and the first
// copy's program stays.
TEST_F(KeptWhole, AnotherUserFindsTheDocumentOpen) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may run a copy as another user";
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "no setpriv";
    QTemporaryDir shared(QDir::tempPath() + "/vorn-shared-XXXXXX");
    ASSERT_TRUE(shared.isValid());
    QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777));
    if (!OtherUserMayRunTestsIn(shared.path())) {
        GTEST_SKIP() << "the other user may not run this test binary or reach the temporary folder";
    }
    const QString path = shared.path() + "/JOB.qvf";
    ASSERT_TRUE(QFile::copy(kEmptyDocument, path));
    QFile::setPermissions(path, QFileDevice::Permissions(0x6666));
    const QString program = shared.path() + "/JOB.bin";
    pid_t first = StartFirstCopy(path);
    ASSERT_GT(first, 0) << "the first copy did not open the document";
    const auto killed = qScopeGuard([&] { EndCopy(first); });
    const QByteArray compiled("the first copy's program");
    ASSERT_NO_FATAL_FAILURE(Put(program, compiled));

    const std::string seen = RunAsOtherUser(path, shared.path());
    EXPECT_EQ(seen, "Abort File Open|" + path.toStdString() +
                        " is open in another copy of the program, run by user " +
                        LockFile::ThisUser().toStdString() +
                        "./Work on it in that copy, or close it there and open it again "
                        "here.\nnone");
    EXPECT_EQ(Contents(program), compiled);
}

// In a shared folder with the sticky bit, a copy killed there leaves its lock file, which another
// user may neither take over nor remove: that user's copy opens the document all the same and
// holds it by the system's lock on that file, so a new copy of the first user is refused a
// document that shares its files, without naming the copy that left the file, and leaves the
// other user's program alone.
TEST_F(KeptWhole, AStaleLockAnotherUserLeftInASharedFolderStillKeepsOneWriter) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may run a copy as another user";
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "no setpriv";
    QTemporaryDir shared(QDir::tempPath() + "/vorn-shared-XXXXXX");
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    if (!OtherUserMayRunTestsIn(shared.path())) {
        GTEST_SKIP() << "the other user may not run this test binary or reach the temporary folder";
    }
    const QString path = shared.path() + "/JOB.qvf";
    const QString beside = shared.path() + "/JOB.QVF";
    for (const QString& document : {path, beside}) {
        ASSERT_TRUE(QFile::copy(kEmptyDocument, document));
        QFile::setPermissions(document, QFileDevice::Permissions(0x6666));
    }
    const QString lock = DocumentLockFiles(path).value(0);
    pid_t killed = StartFirstCopy(beside);
    ASSERT_GT(killed, 0) << "the first copy did not open the document";
    EndCopy(killed);
    ASSERT_TRUE(QFileInfo(lock).isFile()) << "the killed copy left no lock file";

    pid_t other = StartAsOtherUser(path, shared.path(), true);
    const auto killOther = qScopeGuard([&] { EndCopy(other); });
    ASSERT_GT(other, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !OtherUsersReport(shared.path()).empty(); }, 30000))
        << "the other user's copy did not report";
    ASSERT_EQ(OtherUsersReport(shared.path()), "open");
    const QByteArray compiled("the other user's program");
    ASSERT_NO_FATAL_FAILURE(Put(shared.path() + "/JOB.bin", compiled));

    const vorn_test::ChildRun again = SecondCopy({beside});
    EXPECT_TRUE(again.ended);
    const std::string shown = beside.toStdString();
    EXPECT_EQ(again.report, "Abort File Open|" + shown +
                                ", or a document that shares the files named after it (JOB.bin, "
                                "JOB.dgn), is open in another copy of the program./Work on it in "
                                "that copy, or close it there and open " +
                                shown + " again here.\nnone");
    EXPECT_EQ(Contents(shared.path() + "/JOB.bin"), compiled);
}

// A document saved under a new name through a linked folder holds the files it reached: a
// second copy opening them by the folder's own path is refused.
TEST_F(KeptWhole, ANameSavedThroughALinkedFolderIsLockedWhereItLies) {
    const QString path = NewDocument();
    const QString real = TestEnv::NewTempDir();
    const QString linked = TestEnv::NewTempDir() + "/linked";
    ASSERT_TRUE(QFile::link(real, linked));
    pid_t first = StartFirstCopy(path, QString(), [&](CProgramSession&) {
        FileDialogScript dialogs;
        dialogs.ExpectSave(linked + "/SYM.qvf");
        ProgramMainWindow().MenuItem("mnuSaveAs")->trigger();
        return OpenState() && OpenState()->DocumentPath().Text() == linked + "/SYM.qvf";
    });
    ASSERT_GT(first, 0) << "the first copy did not save the document under its new name";
    const auto killed = qScopeGuard([&] { EndCopy(first); });
    const vorn_test::ChildRun second = SecondCopy({real + "/SYM.qvf"});
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(second.report, "Abort File Open|" + real.toStdString() +
                                 "/SYM.qvf is open in another copy of the program./Work on it in "
                                 "that copy, or close it there and open it again here.\nnone");
}

// A save under a name that reaches a document another copy has open is refused before anything
// is asked or written: a template that would share its files, and Save As onto the document
// itself, which is not asked about being written over. The saving copy's document keeps its name.
TEST_F(KeptWhole, ASaveUnderANameAnotherCopyHoldsIsRefusedBeforeAnyQuestion) {
    const QString path = NewDocument();
    const QString folder = QFileInfo(path).path();
    const QString mine = NewDocument();
    pid_t first = StartFirstCopy(path);
    ASSERT_GT(first, 0) << "the first copy did not open the document";
    const auto killed = qScopeGuard([&] { EndCopy(first); });
    const std::string held = path.toStdString();
    const std::string templ = (folder + "/JOB.qvt").toStdString();
    const struct {
        const char* command;
        QString name;
        std::string refusal;
    } cases[] = {
        {"mnuTemplate", folder + "/JOB.qvt",
         templ + " shares the files named after it (JOB.bin, JOB.dgn) with " + held +
             ", which is open in another copy of the program./Work on " + held +
             " in that copy, or close it there and save " + templ + " again here."},
        {"mnuSaveAs", path,
         held + " is open in another copy of the program./Work on it in that copy, or close it "
                "there and save it again here."},
    };
    const QByteArray before = Contents(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const vorn_test::ChildRun second = vorn_test::RunInChild(
            [&] {
                PromptScript prompts;
                prompts.ExpectMessage(MsgResult::OK);
                const std::unique_ptr<CProgramSession> session = Start({mine});
                if (!QTest::qWaitFor([] { return OpenState() != nullptr; }, 20000))
                    return std::string();
                FileDialogScript dialogs;
                dialogs.ExpectSave(c.name);
                ProgramMainWindow().MenuItem(c.command)->trigger();
                return Seen(prompts) + '|' + OpenState()->DocumentPath().Text().toStdString();
            },
            60000);
        EXPECT_TRUE(second.ended);
        EXPECT_EQ(second.report, "Abort File Write|" + c.refusal + "\nopen|" + mine.toStdString());
    }
    EXPECT_FALSE(QFile::exists(folder + "/JOB.qvt"));
    EXPECT_EQ(Contents(path), before);
}

// A document made from a template has no file of its own yet: it writes and deletes nothing
// under the template's names nor under those of New.qvt in the programs folder, which other
// copies hold here, whether its Save As is cancelled or goes elsewhere, also where the template's
// folder is read-only and its program kept in the cache folder. The template's program goes
// with the document saved, and nothing the new document kept is left behind.
TEST_F(KeptWhole, ANewDocumentLeavesTheFilesOfNamesOtherCopiesHoldAlone) {
    const QString folder = TestEnv::NewTempDir();
    const QString programs = TestEnv::NewTempDir();
    SettingsStore::SaveSetting(SettingsStore::kApplication, UserFolders::kSection,
                               UserFolders::Key(UserFolders::Programs), programs);
    const QString templ = folder + "/JOB.qvt";
    ASSERT_TRUE(QFile::copy(kProgramDocument, templ));
    ASSERT_TRUE(QFile::copy(kEmptyDocument, folder + "/JOB.qvf"));
    ASSERT_TRUE(QFile::copy(kEmptyDocument, programs + "/New.qvf"));
    pid_t job = StartFirstCopy(folder + "/JOB.qvf");
    const auto killJob = qScopeGuard([&] { EndCopy(job); });
    pid_t fresh = StartFirstCopy(programs + "/New.qvf");
    const auto killFresh = qScopeGuard([&] { EndCopy(fresh); });
    ASSERT_GT(job, 0) << "the copy of JOB.qvf did not open it";
    ASSERT_GT(fresh, 0) << "the copy of New.qvf did not open it";
    // What the two copies' compiles wrote, and what the copy of JOB.qvf keeps in the cache
    // folder where it may not write beside the document.
    const QByteArray jobs("the program of JOB.qvf's copy");
    const QByteArray news("the program of New.qvf's copy");
    ASSERT_NO_FATAL_FAILURE(Put(folder + "/JOB.bin", jobs));
    ASSERT_NO_FATAL_FAILURE(Put(programs + "/New.bin", news));
    QString cached;
    {
        FileRefusals refusals;
        refusals.Refuse(folder, FileAccess::Mode::Write, EROFS)
            .Refuse(folder + "/JOB.bin", FileAccess::Mode::Write, EROFS);
        MessageReport told;
        cached =
            StoreProgram(FileAccess::Current(), SystemPath(SessionObjects::Current().system.cache),
                         SystemPath(folder + "/JOB.qvf"), jobs, told)
                .Text();
    }
    ASSERT_FALSE(cached.isEmpty());
    ASSERT_NE(cached, folder + "/JOB.bin");

    const QString saved = TestEnv::NewTempDir() + "/FRESH.qvf";
    const struct {
        const char* what;
        std::optional<QString> saveAs;
        bool readOnly;
        std::string seen;
    } cases[] = {
        {"Save As cancelled", std::nullopt, false, "none|"},
        {"Save As elsewhere", saved, false, "open|" + saved.toStdString() + "|its program"},
        {"Save As cancelled, read-only folder", std::nullopt, true, "none|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString runtime = OtherRuntimeFolder();
        const vorn_test::ChildRun made = vorn_test::RunInChild(
            [&] {
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
                FileRefusals refusals;
                if (c.readOnly) {
                    refusals.Refuse(folder, FileAccess::Mode::Write, EROFS)
                        .Refuse(folder + "/JOB.bin", FileAccess::Mode::Write, EROFS);
                }
                PromptScript prompts;
                const std::unique_ptr<CProgramSession> session = Start({});
                FileDialogScript dialogs;
                dialogs.ExpectOpen(templ).ExpectSave(c.saveAs);
                ProgramMainWindow().MenuItem("mnuNew")->trigger();
                // The program the template carries after its end record.
                const bool kept = c.saveAs && Contents(saved.chopped(4) + ".bin") ==
                                                  Contents(kProgramDocument).right(108);
                return Seen(prompts) + '|' +
                       (OpenState() ? OpenState()->DocumentPath().Text().toStdString() : "") +
                       (kept ? "|its program" : "");
            },
            60000);
        EXPECT_TRUE(made.ended);
        EXPECT_EQ(made.report, c.seen);
        EXPECT_EQ(Contents(folder + "/JOB.bin"), jobs);
        EXPECT_EQ(Contents(cached), jobs);
        EXPECT_EQ(Contents(programs + "/New.bin"), news);
        EXPECT_EQ(QDir(runtime + "/VORN-QEX").entryList(QDir::Files), QStringList());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
                  QStringList({"JOB.bin", "JOB.qvf", "JOB.qvt"}));
    }
    QFile::remove(cached);
}

// What stands where a lock file goes and is no lock (a named pipe, a folder, a link to another
// file, a lock of another computer) is never waited on nor opened: the copy names it and asks.
// Cancel opens nothing; OK opens the document; what was there stays.
TEST_F(KeptWhole, ALockPathThatIsNoLockIsNamedAndAskedAbout) {
    enum class Plant { Pipe, Folder, Link, OtherHost, RuntimePipe };
    const struct {
        Plant plant;
        std::string kind;
    } cases[] = {
        {Plant::Pipe, "a named pipe"},        {Plant::Folder, "a folder"},
        {Plant::Link, "a symbolic link"},     {Plant::OtherHost, ""},
        {Plant::RuntimePipe, "a named pipe"},
    };
    for (const auto& c : cases) {
        for (const MsgResult answer : {MsgResult::Cancel, MsgResult::OK}) {
            const QString path = NewDocument();
            const QStringList locks = DocumentLockFiles(path);
            ASSERT_GE(locks.size(), 2);
            const QString lock = c.plant == Plant::RuntimePipe ? locks[1] : locks[0];
            SCOPED_TRACE(lock.toStdString() + " " + c.kind);
            const QByteArray name = QFile::encodeName(lock);
            const QString target = TestEnv::NewTempDir() + "/other";
            const QByteArray note =
                "VORN-QEX document lock\npid=1\nhost=elsewhere.example\n"
                "user=ann\ndocument=" +
                QFile::encodeName(path) + '\n';
            switch (c.plant) {
                case Plant::Pipe:
                case Plant::RuntimePipe:
                    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
                    break;
                case Plant::Folder:
                    ASSERT_TRUE(QDir().mkdir(lock));
                    break;
                case Plant::Link: {
                    QFile file(target);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write("kept");
                    file.close();
                    ASSERT_TRUE(QFile::link(target, lock));
                    break;
                }
                case Plant::OtherHost: {
                    QFile file(lock);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write(note);
                    break;
                }
            }
            const vorn_test::ChildRun run = SecondCopy({path}, QString(), answer);
            EXPECT_TRUE(run.ended) << "the copy did not end by itself";
            const std::string shown = path.toStdString();
            const std::string lockShown = lock.toStdString();
            const std::string box =
                c.plant == Plant::OtherHost
                    ? "Document Lock|" + shown +
                          " is marked as open on the computer elsewhere.example (user ann) by its "
                          "lock file " +
                          lockShown +
                          ", which cannot be checked from here./Choose OK to open it all the same "
                          "only when it is closed there (then remove " +
                          lockShown + " to be asked no more); Cancel leaves it."
                    : "Document Lock|Whether " + shown +
                          " is open in another copy of the program cannot be told: " + lockShown +
                          ", where its lock belongs, is " + c.kind +
                          "./Choose OK to open it all the same only when no other copy has it "
                          "open (remove " +
                          lockShown + " to be asked no more); Cancel leaves it.";
            EXPECT_EQ(run.report, box + (answer == MsgResult::OK ? "\nopen" : "\nnone"));
            struct stat after {};
            ASSERT_EQ(::lstat(name.constData(), &after), 0);
            switch (c.plant) {
                case Plant::Pipe:
                case Plant::RuntimePipe:
                    EXPECT_TRUE(S_ISFIFO(after.st_mode));
                    ::unlink(name.constData());
                    break;
                case Plant::Folder:
                    EXPECT_TRUE(S_ISDIR(after.st_mode));
                    QDir().rmdir(lock);
                    break;
                case Plant::Link:
                    EXPECT_TRUE(S_ISLNK(after.st_mode));
                    EXPECT_EQ(Contents(target), "kept");
                    ::unlink(name.constData());
                    break;
                case Plant::OtherHost:
                    EXPECT_EQ(Contents(lock), note);
                    ::unlink(name.constData());
                    break;
            }
        }
    }
}

// Save As onto a name whose lock file is a named pipe asks, and never waits on the pipe:
// Cancel keeps the document under its name and unsaved.
TEST_F(KeptWhole, SaveAsOntoANameWhoseLockIsAPipeAsks) {
    const QString path = NewDocument();
    const QString target = QFileInfo(path).path() + "/NEW.qvf";
    const QStringList locks = DocumentLockFiles(target);
    ASSERT_GE(locks.size(), 2);
    for (const QString& lock : locks) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    }
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::Cancel);
            const std::unique_ptr<CProgramSession> session = Start({path});
            if (!QTest::qWaitFor([] { return OpenState() != nullptr; }, 20000))
                return std::string();
            FileDialogScript dialogs;
            dialogs.ExpectSave(target);
            ProgramMainWindow().MenuItem("mnuSaveAs")->trigger();
            return Seen(prompts) + '|' + OpenState()->DocumentPath().Text().toStdString();
        },
        60000);
    EXPECT_TRUE(run.ended) << "Save As did not end by itself";
    EXPECT_EQ(
        run.report,
        "Document Lock|Whether " + target.toStdString() +
            " is open in another copy of the program cannot be told: " + locks[0].toStdString() +
            ", where its lock belongs, is a named pipe./Choose OK to save it "
            "all the same only when no other copy has it open (remove " +
            locks[0].toStdString() + " to be asked no more); Cancel leaves it.\nopen|" +
            path.toStdString());
    EXPECT_FALSE(QFile::exists(target));
    for (const QString& lock : locks) ::unlink(QFile::encodeName(lock).constData());
}

// A folder that takes no lock file (read-only) opens the document without a word, under the
// lock of the runtime folder.
TEST_F(KeptWhole, AFolderThatTakesNoLockFileOpensUnderTheRuntimeLock) {
    const QString path = NewDocument();
    const QString folder = QFileInfo(path).path();
    const QStringList locks = DocumentLockFiles(path);
    ASSERT_GE(locks.size(), 2);
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            FileRefusals refusals;
            refusals.Refuse(folder, FileAccess::Mode::Write, EROFS);
            PromptScript prompts;
            const std::unique_ptr<CProgramSession> session = Start({path});
            (void)QTest::qWaitFor([] { return OpenState() != nullptr; }, 20000);
            return Seen(prompts) + '|' + (QFile::exists(locks[0]) ? "beside" : "") + '|' +
                   (QFile::exists(locks[1]) ? "runtime" : "");
        },
        60000);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.report, "open||runtime");
}

// Shipped templates that are no files (a named pipe, a link to an endless device) are passed
// over at start-up: the program starts, and the templates folder gets no copy of them.
TEST_F(KeptWhole, TemplatesThatAreNoFilesArePassedOver) {
    const QString programDir = TestEnv::NewTempDir();
    for (const QFileInfo& file : QDir(TestEnv::ProgramDir()).entryInfoList(QDir::Files)) {
        if (file.suffix().compare("qvt", Qt::CaseInsensitive) == 0) continue;
        ASSERT_TRUE(QFile::link(file.absoluteFilePath(), programDir + '/' + file.fileName()));
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(programDir + "/New.qvt").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", programDir + "/vorn_def.qvt"));
    const QString templates = TestEnv::NewTempDir();
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            qputenv("VORN_PROGRAM_DIR", QFile::encodeName(programDir));
            SettingsStore::SaveSetting(SettingsStore::kApplication, UserFolders::kSection,
                                       UserFolders::Key(UserFolders::Templates), templates);
            const std::unique_ptr<CProgramSession> session = Start({});
            return ("started|" + QDir(templates)
                                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                QDir::System | QDir::Hidden)
                                     .join(u','))
                .toStdString();
        },
        60000);
    EXPECT_TRUE(run.ended) << "the start-up did not end";
    EXPECT_EQ(run.report, "started|");
}

// A start killed while it put a shipped template into the templates folder left the copy hidden:
// the next start removes it and puts the template there. A hidden file of that name that holds
// anything else (a save of the user's cut short) is left alone.
TEST_F(KeptWhole, ATemplateCopyAKilledStartLeftGoesAtTheNextStart) {
    const QString templates = TestEnv::NewTempDir();
    QFile shipped(TestEnv::ProgramDir() + "/New.qvt");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    const QString copied = templates + "/.vorn-abcdefgh-New.qvt";
    const QString users = templates + "/.vorn-ijklmnop-VORN Wizard.qvt";
    ASSERT_NO_FATAL_FAILURE(Put(copied, bytes));
    ASSERT_NO_FATAL_FAILURE(Put(users, "a save of the user's"));
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            SettingsStore::SaveSetting(SettingsStore::kApplication, UserFolders::kSection,
                                       UserFolders::Key(UserFolders::Templates), templates);
            const std::unique_ptr<CProgramSession> session = Start({});
            return std::string("started");
        },
        60000);
    EXPECT_TRUE(run.ended) << "the start-up did not end";
    EXPECT_EQ(QDir(templates)
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)
                  .join(u','),
              ".vorn-ijklmnop-VORN Wizard.qvt,New.qvt,VORN Wizard.qvt");
    EXPECT_EQ(Contents(templates + "/New.qvt"), bytes);
    EXPECT_EQ(Contents(users), "a save of the user's");
}

// What copies that ended without closing left (killed, or ended by SIGTERM) is settled when the
// next copy starts, or opens a document there: the program of a new document of theirs and their
// lock files in the runtime folder, the lock of a name a Save As of theirs never wrote and of the
// document they had open. What a copy that still runs keeps stays.
TEST_F(KeptWhole, LeftoversOfEndedCopiesAreSettledByTheNextCopy) {
    const QString runtime = OtherRuntimeFolder();
    const QString own = runtime + "/VORN-QEX";
    const auto inRuntime = [&] {
        return QDir(own).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };
    const QString running = NewDocument();
    pid_t live = StartFirstCopy(running, runtime);
    ASSERT_GT(live, 0) << "the running copy did not open its document";
    const auto killLive = qScopeGuard([&] { EndCopy(live); });
    ASSERT_NO_FATAL_FAILURE(
        Put(own + "/new-" + QString::number(live) + "-0123abcd.bin", "a running copy's program"));
    const QStringList kept = inRuntime();

    const QString ended = NewDocument();
    const QString folder = QFileInfo(ended).path();
    const QString other = folder + "/OTHER.qvf";
    ASSERT_TRUE(QFile::copy(ended, other));
    const QString brandNew = folder + "/brandnew.qvf";
    const QString brandNewLock = folder + "/.~lock.brandnew#";
    // The copy that ends has taken the lock of a new name for a Save As.
    pid_t gone = StartFirstCopy(ended, runtime, [&](CProgramSession&) {
        static DocumentLock newName;
        return SessionDocumentKeeper::TakeLock(SystemPath(brandNew), LockPurpose::Save, &newName);
    });
    ASSERT_GT(gone, 0) << "the copy that ends did not take its locks";
    const auto killGone = qScopeGuard([&] { EndCopy(gone); });
    ASSERT_NO_FATAL_FAILURE(
        Put(own + "/new-" + QString::number(gone) + "-89abcdef.bin", "an ended copy's program"));
    ASSERT_GT(inRuntime().size(), kept.size() + 1) << "the copy left no runtime lock";
    ASSERT_TRUE(QFileInfo::exists(brandNewLock));
    ::kill(gone, SIGTERM);
    ::waitpid(gone, nullptr, 0);
    gone = -1;
    const QStringList besideEnded =
        QDir(folder).entryList(QStringList{".~lock.*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(besideEnded.size(), 2) << besideEnded.join(u',').toStdString();

    // The next copy starts, and opens another document in that folder.
    const vorn_test::ChildRun next = vorn_test::RunInChild(
        [&] {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
            PromptScript prompts;
            const std::unique_ptr<CProgramSession> session = Start({other});
            (void)QTest::qWaitFor([] { return OpenState() != nullptr; }, 20000);
            return Seen(prompts);
        },
        60000);
    EXPECT_TRUE(next.ended);
    EXPECT_EQ(next.report, "open");
    EXPECT_EQ(inRuntime(), kept);
    EXPECT_EQ(QDir(folder).entryList(QStringList{".~lock.*"}, QDir::Files | QDir::Hidden),
              QStringList());
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(running).path() + "/.~lock.job#"));
}

// Copies that may not write beside their documents keep their programs in the cache folder. One
// killed, and one ended by SIGTERM, leave theirs there: the next copy to start removes them, and
// leaves the program of a copy that still runs as that copy wrote it.
TEST_F(KeptWhole, TheCachedProgramsOfEndedCopiesGoAtTheNextStart) {
    const QString folder = TestEnv::NewTempDir();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                          "/VORN-QEX/programs";
    // The program the document carries after its end record.
    const QByteArray program = Contents(kProgramDocument).right(108);
    const struct {
        QString name;
        int ending;  // the signal that ends its copy; 0: it runs on
    } copies[] = {{"RUNS", 0}, {"KILLED", SIGKILL}, {"ENDED", SIGTERM}};
    pid_t started[std::size(copies)] = {};
    const auto endAll = qScopeGuard([&] {
        for (pid_t& copy : started) EndCopy(copy);
    });
    const auto cachedOf = [&](const QString& name) {
        return QDir(cache).entryList(QStringList{name + "-*.bin"}, QDir::Files);
    };
    {
        // The folder takes no file of the copies', which they inherit.
        FileRefusals refusals;
        refusals.Refuse(folder, FileAccess::Mode::Write, EROFS);
        for (std::size_t i = 0; i < std::size(copies); ++i) {
            const QString path = folder + '/' + copies[i].name + ".qvf";
            ASSERT_TRUE(QFile::copy(kProgramDocument, path));
            refusals.Refuse(folder + '/' + copies[i].name + ".bin", FileAccess::Mode::Write, EROFS);
            started[i] = StartFirstCopy(path);
            ASSERT_GT(started[i], 0)
                << "the copy of " << copies[i].name.toStdString() << " did not open it";
            ASSERT_EQ(cachedOf(copies[i].name).size(), 1) << "no program kept in the cache";
        }
    }
    for (std::size_t i = 0; i < std::size(copies); ++i) {
        if (!copies[i].ending) continue;
        ::kill(started[i], copies[i].ending);
        ::waitpid(started[i], nullptr, 0);
        started[i] = -1;
    }
    const QString runs = cache + '/' + cachedOf("RUNS").value(0);

    const vorn_test::ChildRun next = vorn_test::RunInChild(
        [&] {
            PromptScript prompts;
            const std::unique_ptr<CProgramSession> session = Start({});
            return Seen(prompts);
        },
        60000);
    EXPECT_TRUE(next.ended);
    EXPECT_EQ(next.report, "none");
    EXPECT_EQ(QDir(cache).entryList(QDir::Files).join(u',').toStdString(),
              QFileInfo(runs).fileName().toStdString());
    EXPECT_EQ(Contents(runs), program);
    QFile::remove(runs);
}

// Started in a folder whose path is longer than the system gives, on a document named bare,
// the program says it cannot find the folder and opens nothing: no path is made without it.
TEST_F(KeptWhole, ADocumentNamedInAFolderThatCannotBeFoundIsNotOpened) {
    const QString top = TestEnv::NewTempDir();
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            if (::chdir(QFile::encodeName(top).constData()) != 0) return std::string("no top");
            const std::string level(200, 'd');
            int depth = 0;
            for (; depth < 25; ++depth) {
                if (::mkdir(level.c_str(), 0700) != 0 || ::chdir(level.c_str()) != 0) break;
            }
            std::string seen = "not deep";
            if (depth == 25 && QFile::copy(kEmptyDocument, "JOB.qvf")) {
                PromptScript prompts;
                prompts.ExpectMessage(MsgResult::OK);
                std::unique_ptr<CProgramSession> session = StartTillBox({"JOB.qvf"}, prompts);
                seen = Seen(prompts);
                session.reset();
            }
            // The tree goes again, one folder at a time, as its path is too long to name.
            for (const char* name : {"JOB.qvf", "JOB.bin", "JOB.dgn"}) ::unlink(name);
            for (; depth > 0; --depth) {
                if (::chdir("..") != 0 || ::rmdir(level.c_str()) != 0) break;
            }
            return seen;
        },
        60000);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.report,
              "Abort File Open|JOB.qvf was not opened: the folder the program was started in "
              "cannot be found (its path is longer than the system allows)./Name the document "
              "with its whole path, or start the program in another folder.\nnone");
    EXPECT_TRUE(QDir(top).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

}  // namespace
