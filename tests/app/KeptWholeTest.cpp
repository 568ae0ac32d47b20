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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <string>

#include "ChildRun.h"
#include "PromptScript.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "app/modMain.h"
#include "model/Document.h"
#include "model/UserFolders.h"
#include "platform/SettingsStore.h"
#include "shell/frmMDImain.h"

namespace {

const QString kEmptyDocument = QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/empty.qvf";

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
        QTest::qWaitFor([&] { return !prompts.Boxes().empty(); }, 20000);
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
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

// The program started on `path` in a process of its own that keeps it open until killed; its
// process id, once the document is open there (-1 when it did not open).
pid_t StartFirstCopy(const QString& path) {
    const QString opened = TestEnv::NewTempDir() + "/opened";
    const pid_t copy = ::fork();
    if (copy == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        int64_t now = 0;
        const std::unique_ptr<CProgramSession> session = Main({path}, [&] { return now += 1000; });
        if (QTest::qWaitFor([] { return OpenState() != nullptr; }, 20000)) {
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

// A second copy started on a document the first has open says so and opens nothing: the first
// copy's program file stays as it wrote it, also when the second ends. Once the first copy is
// gone (killed: its lock stays behind), the next copy opens the document.
TEST_F(KeptWhole, ASecondCopyLeavesADocumentOpenInTheFirstAlone) {
    const QString path = NewDocument();
    const QString program = path.chopped(4) + ".bin";
    pid_t first = StartFirstCopy(path);
    ASSERT_GT(first, 0) << "the first copy did not open the document";
    const auto killFirst = [&] {
        if (first <= 0) return;
        ::kill(first, SIGKILL);
        ::waitpid(first, nullptr, 0);
        first = -1;
    };
    const auto killed = qScopeGuard(killFirst);
    // What the first copy's compile wrote.
    const QByteArray compiled("the first copy's program");
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(compiled), compiled.size());
    }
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
            QTest::qWaitFor([] { return OpenState() != nullptr; }, 10000);
            return Seen(prompts);
        },
        60000);
    EXPECT_TRUE(third.ended);
    EXPECT_EQ(third.report, "open");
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
