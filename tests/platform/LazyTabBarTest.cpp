#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "platform/widgets/LazyTabBar.h"

namespace {

// Beside a QTabBar given the same tabs (and the style sheet that set a least tab height), the
// bar puts its tabs in the same places and paints the same pixels. The bar shows a name as it
// is, so the reference is handed each "&" doubled, which a QTabBar shows as one.
TEST(LazyTabBar, LooksLikeATabBar) {
    const QStringList captions = {"MAIN", "NET1", "MANUAL NETLISTS", "A&B", "W"};
    for (int minimum : {0, 12, 40}) {
        SCOPED_TRACE(minimum);
        QTabBar reference;
        reference.setExpanding(false);
        reference.setDrawBase(false);
        if (minimum > 0) {
            reference.setStyleSheet(
                QStringLiteral("QTabBar::tab { min-height: %1px; }").arg(minimum));
        }
        LazyTabBar bar;
        bar.setTabMinimumHeight(minimum);
        for (const QString& caption : captions) {
            reference.addTab(QString(caption).replace(u'&', QStringLiteral("&&")));
            bar.addTab(caption);
        }
        reference.setTabTextColor(2, Qt::blue);
        bar.setTabTextColor(2, Qt::blue);
        reference.setCurrentIndex(1);
        bar.setCurrentIndex(1);
        ASSERT_EQ(bar.sizeHint().height(), reference.sizeHint().height());
        const QSize size(500, reference.sizeHint().height());
        reference.resize(size);
        bar.resize(size);
        for (int tab = 0; tab < int(captions.size()); ++tab) {
            EXPECT_EQ(bar.tabRect(tab), reference.tabRect(tab)) << tab;
        }
        EXPECT_EQ(bar.grab().toImage(), reference.grab().toImage());
    }
}

// A press reports the tab under it (-1 beside the tabs) and leaves the current tab to the owner;
// a removed current tab hands its place to the tab on its right, as a tab bar does.
TEST(LazyTabBar, ReportsPressesAndKeepsTheCurrentTab) {
    LazyTabBar bar;
    for (const char* caption : {"A", "B", "C", "D"}) bar.addTab(QString::fromLatin1(caption));
    bar.resize(400, bar.sizeHint().height());
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy clicked(&bar, &LazyTabBar::tabBarClicked);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(2).center());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(395, bar.height() / 2));
    ASSERT_EQ(clicked.size(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicked.at(1).at(0).toInt(), -1);
    EXPECT_EQ(bar.currentIndex(), 0);

    struct Case {
        const char* what;
        int current;
        int removed;
        int currentAfter;
    };
    const Case cases[] = {
        {"a tab left of the current one", 2, 0, 1},
        {"the current tab", 1, 1, 1},
        {"the current last tab", 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar.setCurrentIndex(c.current);
        bar.removeTab(c.removed);
        EXPECT_EQ(bar.currentIndex(), c.currentAfter);
    }
    bar.removeTabsFrom(0);
    EXPECT_EQ(bar.count(), 0);
    EXPECT_EQ(bar.currentIndex(), -1);
}

// Assistive tools find a list of page tabs named by their captions, the current one selected;
// pressing one reports it as a click does.
TEST(LazyTabBar, ReadsAsAListOfPageTabs) {
    LazyTabBar bar;
    for (const char* caption : {"MAIN", "NET1", "NET2"}) bar.addTab(QString::fromLatin1(caption));
    bar.setCurrentIndex(1);
    bar.resize(400, bar.sizeHint().height());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), 3);
    QAccessibleInterface* tab = list->child(2);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_EQ(tab->text(QAccessible::Name), "NET2");
    EXPECT_EQ(list->indexOfChild(tab), 2);
    EXPECT_FALSE(tab->state().selected);
    EXPECT_TRUE(list->child(1)->state().selected);
    QSignalSpy clicked(&bar, &LazyTabBar::tabBarClicked);
    ASSERT_NE(tab->actionInterface(), nullptr);
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
}

}  // namespace
