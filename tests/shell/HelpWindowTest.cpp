// Help through the real main window on a desktop with nothing that opens HTML files (no
// xdg-open, no browser on the PATH): the program's own help window, opened at the topic asked,
// with links, Back, Forward and Contents; a missing help file is named in the box.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "RecordingLauncher.h"
#include "ShellTestSupport.h"
#include "model/modGlobals.h"
#include "platform/Paths.h"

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
        QFile::remove(Manual());
        qputenv("PATH", savedPath_);
    }

    static QString Manual() { return Paths::ProgramDir() + "/help/index.html"; }
    // The manual as the program ships it, in the program folder, chosen as at start-up.
    static void InstallManual() {
        QDir().mkpath(Paths::ProgramDir() + "/help");
        QFile::remove(Manual());
        ASSERT_TRUE(QFile::copy(QString(VORN_SOURCE_DIR) + "/data/help/index.html", Manual()));
        SelectHelpFile();
        ASSERT_EQ(State().HelpFile, Manual());
    }

    // The shown help window, or null.
    static QWidget* HelpWindowShown() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frmHelp" && w->isVisible()) return w;
        }
        return nullptr;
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
    // Clicks the link to `href` as a user does.
    static void ClickLink(QTextBrowser* browser, const QString& href) {
        QTextDocument* page = browser->document();
        for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment part = it.fragment();
                if (part.charFormat().anchorHref() != href) continue;
                QTextCursor cursor(page);
                cursor.setPosition(part.position() + part.length() / 2);
                const QPoint at = browser->cursorRect(cursor).center();
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        ADD_FAILURE() << "no link to " << href.toStdString();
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
    QApplication::processEvents();
    EXPECT_EQ(HelpWindowShown(), nullptr);

    // In a table window.
    OpenShown("two_variants.qvf");
    Item("mnuWireTable")->trigger();
    QApplication::processEvents();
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
    CloseDocument();
    W().close();
    QApplication::processEvents();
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
    SelectHelpFile();
    RecordingLauncher launcher;
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "Help File Not Found\n" + QDir::toNativeSeparators(Manual()),
                              MsgIcon::None);
        QTest::keyClick(&W(), Qt::Key_F1);
    }
    EXPECT_EQ(HelpWindowShown(), nullptr);
    EXPECT_TRUE(launcher.opened.isEmpty());
}

}  // namespace
