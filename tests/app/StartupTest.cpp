// Start-up: the splash first, the main window loaded hidden behind it, then shown after about
// two seconds of a monotonic clock or at once on a key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "ProgramMainWindow.h"
#include "PromptScript.h"
#include "RecordingLauncher.h"
#include "TempFolder.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "app/modMain.h"
#include "editors/common/TableWindowState.h"
#include "model/Document.h"
#include "model/SessionSettings.h"
#include "model/UserFolders.h"
#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/SettingsStore.h"
#include "platform/SystemPath.h"
#include "shell/SessionDocument.h"
#include "shell/SessionObjects.h"
#include "shell/frmMDImain.h"
#include "shell/frmSplash.h"

namespace {

template <class W>
W* Visible() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<W*>(widget); w && w->isVisible()) return w;
    }
    return nullptr;
}

template <class W>
W* Any() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<W*>(widget)) return w;
    }
    return nullptr;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override { TestEnv::Settings().SetFolder(TestEnv::NewTempDir()); }
    void TearDown() override {
        session_.reset();
        TestEnv::Settings().SetFolder(QString());
    }
    std::unique_ptr<CProgramSession> session_;
};

TEST_F(Startup, WithoutAKeyTheMainWindowComesAfterTwoSeconds) {
    int64_t now = 0;
    bool splashSeen = true, mainHidden = true;
    TableWindowState::Current().FitGridsOnResize = false;
    SessionObjects::Current().settings.PrivilegeMode = true;
    session_ = Main({}, [&] {
        splashSeen = splashSeen && Visible<frmSplash>() != nullptr;
        if (frmMDImain* main = Any<frmMDImain>()) mainHidden = mainHidden && !main->isVisible();
        const int64_t t = now;
        now += 250;
        return t;
    });
    EXPECT_TRUE(splashSeen);
    EXPECT_TRUE(mainHidden);
    EXPECT_GE(now, 2000);
    EXPECT_LE(now, 2500);
    EXPECT_TRUE(ProgramMainWindow().isVisible());
    EXPECT_EQ(Any<frmSplash>(), nullptr);
    EXPECT_TRUE(TableWindowState::Current().FitGridsOnResize);
    EXPECT_FALSE(SessionObjects::Current().settings.PrivilegeMode);
    EXPECT_TRUE(TableWindowState::Current().ShowRecordCount);
}

TEST_F(Startup, AKeyOnTheSplashBringsTheMainWindowUpAtOnce) {
    bool mainHiddenAtKey = false;
    QString version;
    // Once the main window is loaded behind the splash (the wait has begun).
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        frmSplash* splash = Visible<frmSplash>();
        frmMDImain* main = Any<frmMDImain>();
        if (!splash || !main || !TableWindowState::Current().ShowRecordCount) return;
        poll.stop();
        EXPECT_EQ(splash->TableIndex, -1);
        const auto* label = splash->findChild<QLabel*>("lblVersion");
        ASSERT_NE(label, nullptr);
        version = label->text();
        mainHiddenAtKey = !main->isVisible();
        QTest::keyClick(splash, Qt::Key_Space);
    });
    TableWindowState::Current().ShowRecordCount = false;
    poll.start();
    session_ = Main({}, [] { return int64_t(0); });  // the clock never runs out
    EXPECT_TRUE(mainHiddenAtKey);
    EXPECT_EQ(version, "Release:  1j");
    EXPECT_TRUE(ProgramMainWindow().isVisible());
    EXPECT_EQ(Any<frmSplash>(), nullptr);
}

TEST_F(Startup, AClickOnThePictureClosesTheSplashToo) {
    QTimer::singleShot(100, [] {
        frmSplash* splash = Visible<frmSplash>();
        ASSERT_NE(splash, nullptr);
        QTest::mouseClick(splash->findChild<QLabel*>("Image1"), Qt::LeftButton);
    });
    session_ = Main({}, [] { return int64_t(0); });
    EXPECT_TRUE(ProgramMainWindow().isVisible());
}

TEST_F(Startup, ACommandLineDocumentMayOpenWhileTheSplashShows) {
    const QString folder = TestEnv::NewTempDir();
    const QString path = folder + "/START.qvf";
    QFile::copy(QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/empty.qvf", path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    bool openedBehindSplash = false;
    QElapsedTimer real;
    real.start();
    session_ = Main({path}, [&] {
        if (OpenState() && Visible<frmSplash>()) openedBehindSplash = true;
        return int64_t(real.elapsed());
    });
    EXPECT_TRUE(openedBehindSplash);
    EXPECT_TRUE(OpenState());
    EXPECT_EQ(ProgramMainWindow().windowTitle(), "Quarvel VORN-QEX - START.qvf");
}

// The command line names one document an argument: the first is opened and the user is told
// that the others are not; "--" marks where the names begin, and a name may hold a blank.
TEST_F(Startup, TheFirstDocumentNamedIsOpenedAndTheOthersAreSaidNotToBe) {
    const QString folder = TestEnv::NewTempDir();
    for (const char* name : {"A.qvf", "-B.qvf", "C D.qvf"}) {
        const QString path = folder + '/' + name;
        ASSERT_TRUE(
            QFile::copy(QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/empty.qvf", path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString a = folder + "/A.qvf", b = folder + "/-B.qvf", cd = folder + "/C D.qvf";
    const struct {
        QStringList arguments;
        QString opened;     // the document in the caption
        QString notOpened;  // the end of the box that says what was not opened ("": no box)
    } cases[] = {
        {{a, b}, "A.qvf", "Not opened:\n" + b},
        {{"--", b}, "-B.qvf", ""},
        {{"--", cd, "--", a}, "C D.qvf", "Not opened:\n--\n" + a},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u'|').toStdString());
        PromptScript prompts;
        if (!c.notOpened.isEmpty()) {
            prompts.ExpectMessage(MsgResult::OK, "VORN-QEX opens one document at a time",
                                  MsgIcon::Information);
        }
        int64_t now = 0;
        session_ = Main(c.arguments, [&] { return now += 1000; });
        (void)QTest::qWaitFor(
            [&] { return OpenState() && (c.notOpened.isEmpty() || !prompts.Boxes().empty()); },
            20000);
        EXPECT_EQ(ProgramMainWindow().windowTitle(), "Quarvel VORN-QEX - " + c.opened);
        if (!c.notOpened.isEmpty()) {
            ASSERT_EQ(prompts.Boxes().size(), 1u);
            EXPECT_TRUE(prompts.Boxes().front().text.endsWith(c.notOpened))
                << prompts.Boxes().front().text.toStdString();
        }
        session_.reset();
    }
}

// The help file chosen at start-up stays chosen: F1 and Help > VORN Help Topics show the manual
// shipped in the program folder, in the program's one help window.
TEST_F(Startup, HelpOpensTheShippedManualAfterANormalStart) {
    const QByteArray savedProgramDir = qgetenv("VORN_PROGRAM_DIR");
    const auto restore = qScopeGuard([&] { qputenv("VORN_PROGRAM_DIR", savedProgramDir); });
    qputenv("VORN_PROGRAM_DIR", VORN_BIN_DIR);
    const QString manual = QString(VORN_BIN_DIR) + "/help/index.html";
    ASSERT_TRUE(QFile::exists(manual));
    RecordingLauncher launcher;
    int64_t now = 0;
    session_ = Main({}, [&] { return now += 1000; });
    frmMDImain& window = ProgramMainWindow();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_F1);
    QAction* topics = window.MenuItem("mnuHelpTopics");
    ASSERT_EQ(topics->text(), "&VORN Help Topics");
    topics->trigger();
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != "frmHelp" || !w->isVisible()) continue;
        ++shown;
        auto* browser = w->findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->source(), QUrl::fromLocalFile(manual));
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());
}

// A box shown during the start-up (here: the command line names a file that is gone) is not
// hidden behind the splash: the splash goes first.
TEST_F(Startup, ABoxOfTheStartUpComesInFrontOfTheSplash) {
    const QString path = TestEnv::NewTempDir() + "/GONE.vor";
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, path + " not found", MsgIcon::Critical, "Abort Operation");
    // Notes whether a splash was up as each box came.
    struct SplashWatch final : Prompter {
        Prompter* next = &Prompter::Current();
        int boxes = 0;
        bool behindSplash = false;
        MsgResult ShowMessage(const MessageBoxRequest& request) override {
            ++boxes;
            behindSplash = behindSplash || Visible<frmSplash>() != nullptr;
            return next->ShowMessage(request);
        }
        void Beep() override { next->Beep(); }
    } watch;
    ScopedPrompter watching(&watch);
    QElapsedTimer real;
    real.start();
    // The splash's time runs out only once the box has come (or after a generous limit).
    session_ = Main({path}, [&] {
        return watch.boxes > 0 || real.elapsed() > 60000 ? int64_t(100000) : int64_t(0);
    });
    EXPECT_EQ(watch.boxes, 1);
    EXPECT_FALSE(watch.behindSplash);
    EXPECT_TRUE(ProgramMainWindow().isVisible());
}

// A settings file another program wrote goes through a start and File > Exit: a folder in bytes
// that are no UTF-8 is the real folder (none is made beside it under another name), one that
// is no full path is said to be unusable and is made nowhere, and what the program did not
// change is written back byte for byte.
TEST_F(Startup, SettingsInOtherLettersOutliveAStartAndAnExit) {
    const SystemPath folder = TestEnv::NewTempFolder();
    const QByteArray data = folder.Native() + "/j\xF6rg";
    ASSERT_TRUE(MakeFolderPath(SystemPath::FromNative(data)));
    // Qt's removal of the test's folders cannot name it.
    const auto removed = qScopeGuard([&] { ::rmdir(data.constData()); });
    const QString before = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    ASSERT_TRUE(QDir::setCurrent(folder.Text()));
    const QString settings = SettingsStore::FilePath(SettingsStore::kApplication).Text();
    const QByteArray held = "; written by another program\n[User Settings]\nPIDDirectory=" + data +
                            "\nEJFDirectory=" + QByteArray("\xFF\xFE\0\n", 4) +
                            "TemplatesDirectory=tpl\n";
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(held) == held.size());
    }
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          "The folder setting EJFDirectory in " + settings + " is \"" +
                              ShownName(SystemPath::FromNative("\xFF\xFE").Text()) +
                              "\\0\", which names no folder the program can use: it holds a NUL "
                              "character, which no folder's name holds. It is kept as it is, and "
                              "no folder is made for it. Choose the folder in Tools > VORN "
                              "Settings.",
                          MsgIcon::Exclamation, "Folder Setting Not Usable");
    int64_t now = 0;
    session_ = Main({}, [&] { return now += 1000; });
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_TRUE(prompts.Boxes().front().text.startsWith(
        "The folder setting TemplatesDirectory in " + settings +
        " is \"tpl\", which names no folder the program can use: it is no full path (one that "
        "begins with \"/\"). It is kept as it is, and no folder is made for it. Choose the "
        "folder in Tools > VORN Settings.\n\n"))
        << prompts.Boxes().front().text.toStdString();
    EXPECT_EQ(SessionObjects::Current().folders.Path(UserFolders::Pid).Native(), data);
    ProgramMainWindow().MenuItem("mnuExit")->trigger();
    session_.reset();
    EXPECT_EQ(FolderEntries(folder), QStringList{SystemPath::FromNative("j\xF6rg").Text()});
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    EXPECT_TRUE(after.startsWith(held)) << after.left(200).toStdString();
}

}  // namespace

namespace {

// The command line's names keep the bytes the system gave, UTF-8 or not.
TEST(CommandLine, NamesKeepTheirBytes) {
    const char* argv[] = {"vorn-qex", "/jobs/bad\xff.qvf", "/jobs/\xc3\xa9t\xc3\xa9.qvf",
                          "JOB.qvf"};
    const QStringList arguments = CommandLineArguments(4, argv);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(SystemPath(arguments[0]).Native(), QByteArray("/jobs/bad\xff.qvf"));
    EXPECT_EQ(arguments[1], QString::fromUtf8("/jobs/\xc3\xa9t\xc3\xa9.qvf"));
    EXPECT_EQ(arguments[2], "JOB.qvf");
    EXPECT_TRUE(CommandLineArguments(1, argv).isEmpty());
}

}  // namespace
