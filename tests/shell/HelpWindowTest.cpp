// Help through the real main window on a desktop with nothing that opens HTML files (no
// xdg-open, no browser on the PATH): the program's own help window, opened at the topic asked,
// with links, Back, Forward and Contents; a missing help file is named in the box. It shows only
// the files of the help folder: links and pictures leading elsewhere open nothing.
#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <functional>

#include "ChildRun.h"
#include "FileRefusals.h"
#include "QueuedSteps.h"
#include "RecordingLauncher.h"
#include "ShellTestSupport.h"
#include "platform/NativeName.h"
#include "platform/Paths.h"
#include "shell/HelpChoice.h"

namespace {

class HelpWindow : public ShellTest {
protected:
    void SetUp() override {
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(TestEnv::NewTempDir()));
        ShellTest::SetUp();
        session_->Show();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }
    void TearDown() override {
        ShellTest::TearDown();
        QDir(HelpFolder()).removeRecursively();
        QFile::remove(Paths::ProgramDir().Text() + "/outside.html");
        QFile::remove(Paths::ProgramDir().Text() + "/outside.png");
        qputenv("PATH", savedPath_);
    }

    static QString HelpFolder() { return Paths::ProgramDir().Text() + "/help"; }
    static QString Manual() { return HelpFolder() + "/index.html"; }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // A file one byte larger than any help page may be.
    static void MakeTooLarge(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize((qint64(16) << 20) + 1));
    }
    // `html` as the manual in the program folder, chosen as at start-up.
    static void InstallPage(const QByteArray& html) {
        QDir().mkpath(HelpFolder());
        QFile::remove(Manual());
        ASSERT_NO_FATAL_FAILURE(Write(Manual(), html));
        HelpChoice::Current().Select();
        ASSERT_EQ(HelpChoice::Current().HelpFile.Text(), Manual());
    }
    // The manual as the program ships it, in the program folder, chosen as at start-up.
    static void InstallManual() {
        QDir().mkpath(Paths::ProgramDir().Text() + "/help");
        QFile::remove(Manual());
        ASSERT_TRUE(QFile::copy(QString(VORN_SOURCE_DIR) + "/data/help/index.html", Manual()));
        HelpChoice::Current().Select();
        ASSERT_EQ(HelpChoice::Current().HelpFile.Text(), Manual());
    }

    // The shown help window, or null.
    static QWidget* HelpWindowShown() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frmHelp" && w->isVisible()) return w;
        }
        return nullptr;
    }
    // F1 on the main window, as a user asks for help: the help window then shown, or null.
    QWidget* PressF1() {
        QTest::keyClick(&W(), Qt::Key_F1);
        return HelpWindowShown();
    }
    static int HelpWindowCount() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->objectName() == "frmHelp";
        return n;
    }
    static QTextBrowser* Browser(QWidget* help) { return help->findChild<QTextBrowser*>(); }
    static QToolButton* ToolButton(QWidget* help, const char* action) {
        auto* toolbar = help->findChild<QToolBar*>();
        for (QAction* a : toolbar->actions()) {
            if (a->objectName() == QLatin1String(action)) {
                return qobject_cast<QToolButton*>(toolbar->widgetForAction(a));
            }
        }
        return nullptr;
    }
    static QUrl ManualAt(const QString& topic = QString()) {
        QUrl url = QUrl::fromLocalFile(Manual());
        if (!topic.isEmpty()) url.setFragment(topic);
        return url;
    }
    // Where the anchor `name` of the shown page lies, in the page's own coordinates.
    static int AnchorTop(QTextBrowser* browser, const QString& name) {
        QTextDocument* page = browser->document();
        for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().anchorNames().contains(name) ||
                    block.charFormat().anchorNames().contains(name)) {
                    return int(page->documentLayout()->blockBoundingRect(block).top());
                }
            }
        }
        return -1;
    }
    // The page shows the anchor `name` at its top edge (or scrolled as far as the page goes).
    static void ExpectAtTopic(QTextBrowser* browser, const QString& name) {
        const int top = AnchorTop(browser, name);
        ASSERT_GE(top, 0) << name.toStdString();
        QScrollBar* bar = browser->verticalScrollBar();
        EXPECT_GT(bar->value(), 0);
        EXPECT_NEAR(bar->value(), std::min(top, bar->maximum()), 30);
    }
    // Clicks the link to `href` as a user does; false when the page has none.
    static bool ClickLink(QTextBrowser* browser, const QString& href) {
        QTextDocument* page = browser->document();
        for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment part = it.fragment();
                if (part.charFormat().anchorHref() != href) continue;
                QTextCursor cursor(page);
                cursor.setPosition(part.position() + part.length() / 2);
                const QPoint at = browser->cursorRect(cursor).center();
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
                return true;
            }
        }
        ADD_FAILURE() << "no link to " << href.toStdString();
        return false;
    }

    QByteArray savedPath_;
};

// F1 on the main window, F1 in a table window and Help > VORN Help Topics show the manual at
// its top in one help window of the program; nothing is handed to the desktop.
TEST_F(HelpWindow, F1AndHelpTopicsShowTheManualInTheProgramsOwnWindow) {
    ASSERT_NO_FATAL_FAILURE(InstallManual());
    RecordingLauncher launcher;
    PromptScript prompts;  // no box at all

    QTest::keyClick(&W(), Qt::Key_F1);
    QWidget* help = HelpWindowShown();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "VORN-QEX Help");
    EXPECT_EQ(Browser(help)->source(), ManualAt());
    EXPECT_EQ(Browser(help)->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Browser(help)->toPlainText().contains("The table windows"));
    help->close();
    RunQueuedSteps();
    EXPECT_EQ(HelpWindowShown(), nullptr);

    // In a table window.
    OpenShown("two_variants.qvf");
    Item("mnuWireTable")->trigger();
    RunQueuedSteps();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(W().isAncestorOf(focus));
    ASSERT_NE(W().MdiArea()->activeSubWindow(), nullptr);
    QTest::keyClick(focus, Qt::Key_F1);
    help = HelpWindowShown();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Browser(help)->source(), ManualAt());

    // The menu item, while the window is open: the same window, back at the top.
    Browser(help)->verticalScrollBar()->setValue(Browser(help)->verticalScrollBar()->maximum());
    Item("mnuHelpTopics")->trigger();
    EXPECT_EQ(HelpWindowShown(), help);
    EXPECT_EQ(HelpWindowCount(), 1);
    EXPECT_EQ(Browser(help)->verticalScrollBar()->value(), 0);

    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());

    // The main window's unload takes the unowned help window with it.
    SessionDocumentKeeper::Close();
    W().close();
    RunQueuedSteps();
    EXPECT_EQ(HelpWindowCount(), 0);
}

// A link goes to its topic; Back and Forward walk the topics seen; Contents goes to the top.
TEST_F(HelpWindow, LinksBackForwardAndContentsMoveBetweenTopics) {
    ASSERT_NO_FATAL_FAILURE(InstallManual());
    RecordingLauncher launcher;
    QTest::keyClick(&W(), Qt::Key_F1);
    QWidget* help = HelpWindowShown();
    ASSERT_NE(help, nullptr);
    QTextBrowser* browser = Browser(help);
    QToolButton* back = ToolButton(help, "cmdBack");
    QToolButton* forward = ToolButton(help, "cmdForward");
    QToolButton* contents = ToolButton(help, "cmdContents");
    ASSERT_TRUE(back && forward && contents);
    EXPECT_EQ(back->text(), "Back");
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    // Two topics from the contents at the top: history is top, tables, top, keys.
    ClickLink(browser, "#tables");
    EXPECT_EQ(browser->source(), ManualAt("tables"));
    ExpectAtTopic(browser, "tables");
    EXPECT_TRUE(back->isEnabled());
    QTest::mouseClick(contents, Qt::LeftButton);
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    ClickLink(browser, "#keys");
    EXPECT_EQ(browser->source(), ManualAt("keys"));
    ExpectAtTopic(browser, "keys");

    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(browser->source(), ManualAt("tables"));
    ExpectAtTopic(browser, "tables");
    ASSERT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(browser->source(), ManualAt("keys"));
    ExpectAtTopic(browser, "keys");
    EXPECT_FALSE(forward->isEnabled());

    // The keys a browser has: Alt+Left goes back.
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(forward->isEnabled());

    QTest::mouseClick(contents, Qt::LeftButton);
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(launcher.opened.isEmpty());
    help->close();
}

// The help file missing: the box names the file looked for, and no window opens.
TEST_F(HelpWindow, AMissingHelpFileIsNamedInTheBox) {
    QFile::remove(Manual());
    HelpChoice::Current().Select();
    RecordingLauncher launcher;
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Help File Not Found\n" + ShownName(Manual()),
                              MsgIcon::None);
        QTest::keyClick(&W(), Qt::Key_F1);
    }
    EXPECT_EQ(HelpWindowShown(), nullptr);
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// A link to a file outside the help folder, or to one the window does not show, leaves the page
// as it is; a web page goes to the desktop's browser; the links between the help's pages work.
TEST_F(HelpWindow, LinksLeadingOutOfTheHelpFolderOpenNothingInTheWindow) {
    const QString elsewhere = TestEnv::NewTempDir();
    ASSERT_NO_FATAL_FAILURE(Write(elsewhere + "/secret.html", "<p>SECRET</p>"));
    ASSERT_NO_FATAL_FAILURE(Write(Paths::ProgramDir().Text() + "/outside.html", "<p>OUTSIDE</p>"));
    const struct {
        const char* what;
        QString href;
        QString browsed;  // what the desktop's browser is asked to open
    } cases[] = {
        {"a system file", "file:///etc/passwd", {}},
        {"a file elsewhere", QUrl::fromLocalFile(elsewhere + "/secret.html").toString(), {}},
        {"the folder above", "../outside.html", {}},
        {"a link in the folder leading out", "linked.html", {}},
        {"a page that is not there", "gone.html", {}},
        {"another scheme", "mailto:help@example.com", {}},
        {"a web page", "https://example.com/manual.html", "https://example.com/manual.html"},
    };
    QByteArray page = "<h1>INDEX</h1>";
    for (const auto& c : cases) {
        page += "<p><a href=\"" + c.href.toUtf8() + "\">" + c.what + "</a></p>";
    }
    page += "<p><a href=\"second.html\">second</a></p>";
    ASSERT_NO_FATAL_FAILURE(InstallPage(page));
    ASSERT_NO_FATAL_FAILURE(Write(HelpFolder() + "/second.html", "<h1>SECOND</h1>"));
    ASSERT_TRUE(QFile::link(elsewhere + "/secret.html", HelpFolder() + "/linked.html"));

    RecordingLauncher launcher;
    QWidget* help = PressF1();
    ASSERT_NE(help, nullptr);
    QTextBrowser* browser = Browser(help);
    QToolButton* back = ToolButton(help, "cmdBack");
    QToolButton* contents = ToolButton(help, "cmdContents");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(contents, Qt::LeftButton);  // back on the page, whatever a case did
        launcher.browsed.clear();
        ASSERT_TRUE(ClickLink(browser, c.href));
        EXPECT_EQ(browser->source(), ManualAt());
        EXPECT_TRUE(browser->toPlainText().startsWith("INDEX"));
        EXPECT_FALSE(back->isEnabled());
        EXPECT_EQ(launcher.browsed, c.browsed.isEmpty() ? QStringList() : QStringList{c.browsed});
    }

    ASSERT_TRUE(ClickLink(browser, "second.html"));
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(HelpFolder() + "/second.html"));
    EXPECT_TRUE(browser->toPlainText().startsWith("SECOND"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(browser->source(), ManualAt());
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());
    help->close();
}

// Pictures come only from the help folder: one elsewhere, reached by its path, through "..", or
// through a link in the folder, is not read.
TEST_F(HelpWindow, PicturesComeOnlyFromTheHelpFolder) {
    QImage picture(24, 12, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString elsewhere = TestEnv::NewTempDir();
    ASSERT_TRUE(picture.save(elsewhere + "/secret.png"));
    ASSERT_TRUE(picture.save(Paths::ProgramDir().Text() + "/outside.png"));
    const struct {
        const char* what;
        QString src;
        bool shown;
    } cases[] = {
        {"a picture of the help", "inside.png", true},
        {"a picture elsewhere", QUrl::fromLocalFile(elsewhere + "/secret.png").toString(), false},
        {"the folder above", "../outside.png", false},
        {"a link in the folder leading out", "linked.png", false},
    };
    QByteArray page = "<h1>INDEX</h1>";
    for (const auto& c : cases) page += "<p><img src=\"" + c.src.toUtf8() + "\"></p>";
    ASSERT_NO_FATAL_FAILURE(InstallPage(page));
    ASSERT_TRUE(picture.save(HelpFolder() + "/inside.png"));
    ASSERT_TRUE(QFile::link(elsewhere + "/secret.png", HelpFolder() + "/linked.png"));

    QWidget* help = PressF1();
    ASSERT_NE(help, nullptr);
    QTextBrowser* browser = Browser(help);
    help->grab();  // painted once, as on the screen
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant got =
            browser->document()->resource(QTextDocument::ImageResource, QUrl(c.src));
        const bool shown = got.userType() == QMetaType::QPixmap
                               ? !got.value<QPixmap>().isNull()
                               : !QImage::fromData(got.toByteArray()).isNull();
        EXPECT_EQ(shown, c.shown);
    }
    help->close();
}

// A link or a picture that is a pipe or a device, or leads to one, or a page too large, is not
// opened: the window neither waits on it nor reads it without end (each case in a child process
// with a deadline).
TEST_F(HelpWindow, PipesDevicesAndHugePagesAreNeitherWaitedOnNorRead) {
    const struct {
        const char* what;
        QByteArray page;
        QString link;  // clicked once the page is shown
    } cases[] = {
        {"a link to a device", "<a href=\"file:///dev/zero\">zero</a>", "file:///dev/zero"},
        {"a link leading to a device", "<a href=\"zero.html\">zero</a>", "zero.html"},
        {"a link to a pipe", "<a href=\"pipe.html\">pipe</a>", "pipe.html"},
        {"a link to a page too large", "<a href=\"large.html\">large</a>", "large.html"},
        {"a picture of a device", "<img src=\"file:///dev/zero\">", {}},
        {"a picture leading to a device", "<img src=\"zero.png\">", {}},
        {"a picture that is a pipe", "<img src=\"pipe.png\">", {}},
    };
    ASSERT_NO_FATAL_FAILURE(InstallPage("<h1>INDEX</h1>"));
    for (const char* name : {"/pipe.html", "/pipe.png"}) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(HelpFolder() + name).constData(), 0600), 0);
    }
    for (const char* name : {"/zero.html", "/zero.png"}) {
        ASSERT_TRUE(QFile::link("/dev/zero", HelpFolder() + name));
    }
    ASSERT_NO_FATAL_FAILURE(MakeTooLarge(HelpFolder() + "/large.html"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(InstallPage("<h1>INDEX</h1>" + c.page));
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] {
                QWidget* help = PressF1();
                if (!help) return std::string("no help window");
                QTextBrowser* browser = Browser(help);
                help->grab();
                if (!c.link.isEmpty() && !ClickLink(browser, c.link)) return std::string("no link");
                help->grab();
                return browser->source().fileName().toStdString();
            },
            20000);
        EXPECT_TRUE(run.ended) << "the help window waited or read without end";
        EXPECT_EQ(run.report, "index.html");
    }
}

// A help file that is no page the window can show: the box says what is there instead and what
// to do, and no window opens.
TEST_F(HelpWindow, AHelpFileThatIsNoPageSaysWhatIsThere) {
    const QString elsewhere = TestEnv::NewTempDir() + "/secret.html";
    ASSERT_NO_FATAL_FAILURE(Write(elsewhere, "<p>SECRET</p>"));
    FileRefusals refusals;  // refuses the manual only in the last case
    const QString remove =
        ", not a help file: remove it, then install the program again to have "
        "its help.";
    const struct {
        const char* what;
        std::function<bool()> plant;
        QString cause;
    } cases[] = {
        {"a named pipe",
         [] { return ::mkfifo(QFile::encodeName(Manual()).constData(), 0600) == 0; },
         " is a named pipe" + remove},
        {"a device", [] { return QFile::link("/dev/zero", Manual()); }, " is a device" + remove},
        {"a folder", [] { return QDir().mkpath(Manual()); }, " is a folder" + remove},
        {"a link leading out", [&] { return QFile::link(elsewhere, Manual()); },
         " leads to a file outside the help folder: install the program again to have its help."},
        {"a file the user may not read",
         [&] {
             refusals.Refuse(Manual(), FileAccess::Mode::Read, EACCES);
             return QFile::copy(elsewhere, Manual());
         },
         " cannot be read: you are not allowed to read it. Ask for access to it, or install the "
         "program again to have its help."},
    };
    RecordingLauncher launcher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(HelpFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(HelpFolder()));
        ASSERT_TRUE(c.plant());
        HelpChoice::Current().Select();
        ASSERT_EQ(HelpChoice::Current().HelpFile.Text(), Manual());
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK,
                                  "Help File Not Found\n" + ShownName(Manual()) + c.cause,
                                  MsgIcon::None);
            QTest::keyClick(&W(), Qt::Key_F1);
        }
        EXPECT_EQ(HelpWindowShown(), nullptr);
    }
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// A help file too large for any help: the box says so, and the window does not read it (in a
// child process with a deadline: laid out, such a file takes minutes).
TEST_F(HelpWindow, AHelpFileTooLargeIsNotRead) {
    QDir().mkpath(HelpFolder());
    ASSERT_NO_FATAL_FAILURE(MakeTooLarge(Manual()));
    HelpChoice::Current().Select();
    ASSERT_EQ(HelpChoice::Current().HelpFile.Text(), Manual());
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK, "Help File Not Found\n", MsgIcon::None);
            QTest::keyClick(&W(), Qt::Key_F1);
            if (prompts.Boxes().empty())
                return std::string(HelpWindowShown() ? "window" : "nothing");
            return prompts.Boxes()[0].text.toStdString();
        },
        20000);
    EXPECT_TRUE(run.ended) << "the help window read the whole file";
    EXPECT_EQ(run.report,
              ("Help File Not Found\n" + ShownName(Manual()) +
               " is larger than 16 MiB, which no help file is: install the program again to "
               "have its help.")
                  .toStdString());
}

}  // namespace
