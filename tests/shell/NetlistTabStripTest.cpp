// The netlist tab strip as a user meets it in the shown main window: clicks, the scroll arrows,
// the wheel and the keys on a strip too short for its tabs, its tabs side by side as netlists
// come, change and go, and the work the strip and the Edit menu do for thousands of netlists.
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

#include "QueuedSteps.h"
#include "ShellTestSupport.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/NetlistTabs.h"
#include "shell/SessionDocumentKeeper.h"

namespace {

// Counts the tabs the style is asked to measure.
class CountingStyle final : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_TabBarTab) ++tabsMeasured;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    mutable int tabsMeasured = 0;
};

// The style of `widget` while it lives.
class StyleFor {
public:
    StyleFor(QWidget* widget, QStyle* style) : widget_(widget) { widget_->setStyle(style); }
    ~StyleFor() { widget_->setStyle(nullptr); }
    StyleFor(const StyleFor&) = delete;
    StyleFor& operator=(const StyleFor&) = delete;

private:
    QWidget* widget_;
};

void Settle() { RunQueuedSteps(); }

class NetlistTabStrip : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        UseStubTableForms();
        Reopen();
        W().setWindowState(Qt::WindowNoState);
        W().resize(800, 600);
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        Settle();
    }
    // The empty document again.
    void Reopen() {
        SessionDocumentKeeper::Close();
        QString path = CopyFixture("empty.qvf", "STRIP.qvf");
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ASSERT_TRUE(OpenState());
    }
    // `count` netlists in one go, as a reader adds them; MAIN stays current.
    static void AddNetlists(int count, const QString& prefix = QStringLiteral("NET")) {
        {
            const DocumentAnnouncer::Batch batch(SessionAnnouncer());
            for (int n = 1; n <= count; ++n) {
                QString name = prefix + QString::number(n);
                ASSERT_TRUE(AddNetlist(name));
            }
        }
        QString main = QStringLiteral("MAIN");
        SelectNetlist(main);
        Settle();
    }
    LazyTabBar& Strip() { return *W().TabStrip(); }
    QStringList TabCaptions() {
        QStringList captions;
        for (int i = 0; i < Strip().count(); ++i) captions << Strip().tabText(i);
        return captions;
    }
    // The netlist items the Edit menu shows when it drops down.
    QStringList EditMenuNetlists() {
        QMenu* edit = Item("mnuEdit")->menu();
        emit edit->aboutToShow();
        QStringList captions;
        for (QAction* item : edit->actions()) {
            if (item->objectName() == "mnuMainNetlist" && item->isVisible())
                captions << item->text();
        }
        return captions;
    }
    // The checked ones of those.
    QStringList CheckedEditMenuNetlists() {
        QStringList captions;
        for (QAction* item : Item("mnuEdit")->menu()->actions()) {
            if (item->objectName() == "mnuMainNetlist" && item->isVisible() && item->isChecked())
                captions << item->text();
        }
        return captions;
    }
};

// What a user does on a strip of sixty netlists in a window of 800 pixels.
TEST_F(NetlistTabStrip, ClicksArrowsWheelAndKeys) {
    struct Case {
        const char* what;
        int startTab;
        std::function<void(frmMDImain&, LazyTabBar&)> act;
        int currentTab;      // afterwards: the strip's, the netlist's and the checked item's
        bool mainTabInView;  // MAIN's tab still shows
    };
    auto click = [](int tab) {
        return [tab](frmMDImain&, LazyTabBar& bar) {
            QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tab).center());
        };
    };
    auto arrow = [](LazyTabBar& bar, const char* name) {
        QToolButton* button = bar.findChild<QToolButton*>(name);
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    auto key = [](Qt::Key key) {
        return [key](frmMDImain&, LazyTabBar& bar) {
            bar.setFocus(Qt::TabFocusReason);
            QTest::keyClick(&bar, key);
        };
    };
    const Case cases[] = {
        {"a click on a tab selects its netlist", 0, click(3), 3, true},
        {"a click on the current tab keeps it", 2, click(2), 2, true},
        {"the right arrow scrolls and selects nothing", 0,
         [&](frmMDImain&, LazyTabBar& bar) { arrow(bar, "ScrollRightButton"); }, 0, false},
        {"the left arrow scrolls back", 0,
         [&](frmMDImain&, LazyTabBar& bar) {
             arrow(bar, "ScrollRightButton");
             Settle();
             arrow(bar, "ScrollLeftButton");
         },
         0, true},
        {"the wheel turned down scrolls and selects nothing", 0,
         [](frmMDImain&, LazyTabBar& bar) {
             const QPointF at = bar.tabRect(1).center();
             QWheelEvent wheel(at, bar.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(&bar, &wheel);
         },
         0, false},
        {"Right selects the next netlist", 4, key(Qt::Key_Right), 5, true},
        {"Left on MAIN's tab selects nothing", 0, key(Qt::Key_Left), 0, true},
        {"the last netlist chosen in the Edit menu brings its tab into view", 0,
         [](frmMDImain& window, LazyTabBar&) { window.NetlistMenuItems().last()->trigger(); }, 60,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Reopen());
        ASSERT_NO_FATAL_FAILURE(AddNetlists(60));
        W().Tabs().mnuMainNetlist_Click(c.startTab);
        Settle();
        ASSERT_EQ(Strip().currentIndex(), c.startTab);
        c.act(W(), Strip());
        Settle();
        EXPECT_EQ(Strip().currentIndex(), c.currentTab);
        ASSERT_TRUE(State().CurrentNetlist());
        EXPECT_EQ(State().CurrentNetlist()->NetlistName(), Strip().tabText(c.currentTab));
        EXPECT_TRUE(W().NetlistMenuItems().at(c.currentTab)->isChecked());
        EXPECT_EQ(!Strip().tabRect(0).isEmpty(), c.mainTabInView);
        // The current tab shows whole, left of the arrows, unless the user scrolled it away.
        const QRect current = Strip().tabRect(c.currentTab);
        const QToolButton* left = Strip().findChild<QToolButton*>("ScrollLeftButton");
        if (c.mainTabInView || c.currentTab != 0) {
            EXPECT_FALSE(current.isEmpty());
            EXPECT_LT(current.right(), left->geometry().left());
        }
    }
}

// The tabs stay side by side, each as wide as its caption needs, as netlists come, change and
// go.
TEST_F(NetlistTabStrip, TabsStaySideBySideAsNetlistsChange) {
    ASSERT_NO_FATAL_FAILURE(AddNetlists(3, "N"));
    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList tabs;
        int widestTab;
    };
    const Case cases[] = {
        {"added",
         [] {
             QString name = "NEW";
             ASSERT_TRUE(AddNetlist(name));
         },
         {"MAIN", "N1", "N2", "N3", "NEW"},
         0},
        {"renamed to a longer name",
         [] { ASSERT_TRUE(State().Netlists().Rename("N2", "A_MUCH_LONGER_NAME")); },
         {"MAIN", "N1", "A_MUCH_LONGER_NAME", "N3", "NEW"},
         2},
        {"removed",
         [] { ASSERT_TRUE(State().Netlists().Remove("N1")); },
         {"MAIN", "A_MUCH_LONGER_NAME", "N3", "NEW"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Settle();
        ASSERT_EQ(TabCaptions(), c.tabs);
        int widest = 0;
        for (int tab = 0; tab < Strip().count(); ++tab) {
            const QRect place = Strip().tabRect(tab);
            ASSERT_FALSE(place.isEmpty()) << tab;
            if (tab > 0) {
                EXPECT_EQ(place.left(), Strip().tabRect(tab - 1).right() + 1) << tab;
            }
            if (place.width() > Strip().tabRect(widest).width()) widest = tab;
        }
        EXPECT_EQ(widest, c.widestTab);
    }
}

// Names show as they are, on one line, in the tab strip and the Edit menu: "R&D" is no "RD" with
// its D underlined, and a name read with line breaks takes one line, its breaks as blanks.
TEST_F(NetlistTabStrip, NamesShowAsTheyAreOnOneLine) {
    const QStringList names = {"RD", "R&D", "LINE ONE LINE TWO", "LINE ONE\r\nLINE TWO"};
    for (QString name : names) ASSERT_TRUE(AddNetlist(name));
    QString main = QStringLiteral("MAIN");
    SelectNetlist(main);
    Settle();
    ASSERT_EQ(TabCaptions().mid(1), names);
    const QFontMetrics metrics = Strip().fontMetrics();
    // Each tab as wide as its name takes, beside the tab of the name it would pass for.
    EXPECT_EQ(Strip().tabRect(2).width() - Strip().tabRect(1).width(),
              metrics.horizontalAdvance("R&D") - metrics.horizontalAdvance("RD"));
    EXPECT_EQ(Strip().tabRect(4).width(), Strip().tabRect(3).width());
    EXPECT_EQ(Strip().tabRect(4).height(), Strip().tabRect(0).height());
    // What the Edit menu's items show, their mnemonics taken out as a menu takes them.
    EditMenuNetlists();
    QStringList shown;
    for (QAction* item : W().NetlistMenuItems()) {
        if (item->isVisible()) shown << item->iconText();
    }
    EXPECT_EQ(shown, QStringList({"MAIN", "RD", "R&D", "LINE ONE LINE TWO", "LINE ONE LINE TWO"}));
}

// Thousands of netlists in one report, then some more one at a time (as New Netlist Tab adds
// them), then the close: the shown strip measures the tabs it shows, each once, not every tab
// for each one that comes or goes.
TEST_F(NetlistTabStrip, ThousandsOfTabsAreMeasuredOnlyInView) {
    CountingStyle style;
    const StyleFor styled(W().TabStrip(), &style);
    Settle();
    ASSERT_NO_FATAL_FAILURE(AddNetlists(2000));
    EXPECT_EQ(W().TabCount(), 2001);
    EXPECT_LT(style.tabsMeasured, 500);

    const int before = style.tabsMeasured;
    for (int n = 1; n <= 100; ++n) {
        QString name = QStringLiteral("ONE%1").arg(n);
        ASSERT_TRUE(AddNetlist(name));
        Settle();
    }
    EXPECT_EQ(W().TabCount(), 2101);
    EXPECT_EQ(W().TabStrip()->currentIndex(), 2100);
    EXPECT_LT(style.tabsMeasured - before, 300);

    const int open = style.tabsMeasured;
    SessionDocumentKeeper::Close();
    Settle();
    EXPECT_EQ(W().TabCount(), 1);
    EXPECT_LT(style.tabsMeasured - open, 50);
}

// The Edit menu takes its netlist items when it drops down, in the netlists' order; a close
// leaves MAIN's alone there, and the next document's netlists show in place of the old.
TEST_F(NetlistTabStrip, EditMenuListsTheNetlistsWhenItDropsDown) {
    QMenu* edit = Item("mnuEdit")->menu();
    const qsizetype fixed = edit->actions().size();
    ASSERT_NO_FATAL_FAILURE(AddNetlists(500));
    EXPECT_EQ(edit->actions().size(), fixed);  // nothing added to the menu one by one

    const QStringList listed = EditMenuNetlists();
    ASSERT_EQ(listed.size(), 501);
    EXPECT_EQ(listed.first(), "MAIN");
    EXPECT_EQ(listed.at(1), "NET1");
    EXPECT_EQ(listed.last(), "NET500");
    EXPECT_EQ(listed, TabCaptions());

    SessionDocumentKeeper::Close();
    Settle();
    EXPECT_EQ(EditMenuNetlists(), QStringList({"MAIN"}));
    ASSERT_NO_FATAL_FAILURE(Reopen());
    ASSERT_NO_FATAL_FAILURE(AddNetlists(2, "B"));
    EXPECT_EQ(EditMenuNetlists(), QStringList({"MAIN", "B1", "B2"}));
    W().NetlistMenuItems().at(2)->trigger();
    EXPECT_EQ(State().CurrentNetlist()->NetlistName(), "B2");
    EXPECT_EQ(Strip().currentIndex(), 2);
}

// Items the Edit menu made when it dropped down follow what changes while it is closed, and
// only the current netlist's is checked.
TEST_F(NetlistTabStrip, EditMenuItemsFollowChangesWhileTheMenuIsClosed) {
    ASSERT_NO_FATAL_FAILURE(AddNetlists(4, "N"));
    ASSERT_EQ(EditMenuNetlists().size(), 5);
    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList listed;
        QString checked;
    };
    const Case cases[] = {
        {"selected",
         [] {
             QString name = "N3";
             ASSERT_TRUE(SelectNetlist(name));
         },
         {"MAIN", "N1", "N2", "N3", "N4"},
         "N3"},
        {"the current one renamed",
         [] { ASSERT_TRUE(State().Netlists().Rename("N3", "RENAMED")); },
         {"MAIN", "N1", "N2", "RENAMED", "N4"},
         "RENAMED"},
        // The list takes the netlists' order, where a renamed netlist went last; the tabs stay.
        {"one before it deleted",
         [this] { W().Tabs().DeleteNetlist("N1"); },
         {"MAIN", "N2", "N4", "RENAMED"},
         "RENAMED"},
        {"another selected",
         [] {
             QString name = "N4";
             ASSERT_TRUE(SelectNetlist(name));
         },
         {"MAIN", "N2", "N4", "RENAMED"},
         "N4"},
        {"added",
         [] {
             QString name = "LAST";
             ASSERT_TRUE(AddNetlist(name));
         },
         {"MAIN", "N2", "N4", "RENAMED", "LAST"},
         "LAST"},
        {"MAIN selected",
         [] {
             QString name = "MAIN";
             ASSERT_TRUE(SelectNetlist(name));
         },
         {"MAIN", "N2", "N4", "RENAMED", "LAST"},
         "MAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Settle();
        EXPECT_EQ(EditMenuNetlists(), c.listed);
        EXPECT_EQ(CheckedEditMenuNetlists(),
                  c.checked.isEmpty() ? QStringList() : QStringList({c.checked}));
    }
}

// With two thousand netlists the Edit menu dropped from the menu bar stays on the screen, and
// the keys reach its last netlist, shown on the screen, which Enter then selects.
TEST_F(NetlistTabStrip, EditMenuOfThousandsOfNetlistsStaysOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(AddNetlists(2000));
    QMenu* edit = Item("mnuEdit")->menu();
    QMenuBar* bar = W().menuBar();
    QApplication::setActiveWindow(&W());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Item("mnuEdit")).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }, 2000));
    Settle();
    const QRect screen = edit->screen()->geometry();
    const QRect menu = edit->geometry();
    EXPECT_TRUE(menu.left() >= screen.left() && menu.right() <= screen.right())
        << menu.left() << ".." << menu.right();
    EXPECT_LE(menu.height(), screen.height());

    // Up, with no item active yet, goes to the last item: the last netlist.
    QTest::keyClick(edit, Qt::Key_Up);
    Settle();
    QAction* last = W().NetlistMenuItems().last();
    ASSERT_EQ(last->text(), "NET2000");
    ASSERT_EQ(edit->activeAction(), last);
    const QRect shown(edit->mapToGlobal(edit->actionGeometry(last).topLeft()),
                      edit->actionGeometry(last).size());
    EXPECT_TRUE(edit->rect().contains(edit->actionGeometry(last)));
    EXPECT_TRUE(screen.contains(shown.center())) << shown.x() << "," << shown.y();
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit->isVisible(); }, 2000));
    Settle();
    EXPECT_EQ(State().CurrentNetlist()->NetlistName(), "NET2000");
    EXPECT_EQ(Strip().currentIndex(), 2000);
}

}  // namespace
