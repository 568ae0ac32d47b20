#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ScopedScreen.h"
#include "platform/widgets/SelectAllText.h"
#include "platform/widgets/Twips.h"

namespace {

TEST(Twips, ConvertsByTheLogicalDpiOfEachAxis) {
    {
        const ScopedScreen screen(96, 120);
        EXPECT_DOUBLE_EQ(TwipsPerPixelX(), 15.0);
        EXPECT_DOUBLE_EQ(TwipsPerPixelY(), 12.0);
        EXPECT_EQ(TwipsToPixelsX(1440), 96);
        EXPECT_EQ(TwipsToPixelsY(1440), 120);
        EXPECT_DOUBLE_EQ(PixelsToTwipsX(10), 150.0);
        EXPECT_DOUBLE_EQ(PixelsToTwipsY(10), 120.0);
    }
    EXPECT_GT(TwipsPerPixelX(), 0.0);
}

TEST(SelectAllText, BoxSelectsItsWholeTextOnFocus) {
    QWidget window;
    auto* first = new QLineEdit(QStringLiteral("abc"), &window);
    auto* second = new QLineEdit(QStringLiteral("hello"), &window);
    second->move(0, 40);
    SelectAllOnFocus(second);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_COMPARE(second->selectedText(), QStringLiteral("hello"));
    QTest::keyClicks(second, QStringLiteral("x"));
    EXPECT_EQ(second->text(), QStringLiteral("x"));
}

}  // namespace
