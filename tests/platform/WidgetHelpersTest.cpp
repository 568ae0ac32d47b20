/*
 * Checks the twip conversions, which follow the logical DPI of each screen axis on its own, and
 * SelectAllOnFocus, which must select a box's whole text when it takes focus, by Tab or by a
 * click, early enough that the first key typed replaces that text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "QueuedSteps.h"
#include "ScopedScreen.h"
#include "platform/widgets/SelectAllText.h"
#include "platform/widgets/Twips.h"

namespace {

TEST(Twips, ConvertsByTheLogicalDpiOfEachAxis) {
    {
        // At 96 logical DPI across, 1440 twips make 96 pixels, so one pixel is 1440/96 = 15 twips;
        // at 120 DPI down it is 1440/120 = 12, and 10 pixels give 150 and 120 twips.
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
    // The selection is polled for, not checked at once, since it may follow the focus change only
    // after further events.
    QTRY_COMPARE(second->selectedText(), QStringLiteral("hello"));
    QTest::keyClicks(second, QStringLiteral("x"));
    EXPECT_EQ(second->text(), QStringLiteral("x"));
}

// A click into a box and typing at once, before the event loop runs between them (a fast user,
// a busy machine): the whole text is selected before the first key, so no key is lost.
TEST(SelectAllText, KeysTypedRightAfterAClickReplaceTheWholeText) {
    QWidget window;
    auto* line = new QLineEdit(QStringLiteral("hello"), &window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("RED"));
    combo->move(0, 40);
    SelectAllOnFocus(line);
    SelectAllOnFocus(combo);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        QWidget* clicked;  // where the mouse goes
        QWidget* box;      // the box with the text
        std::function<QString()> text;
    };
    const Case cases[] = {
        {line, line, [line] { return line->text(); }},
        {combo->lineEdit(), combo, [combo] { return combo->currentText(); }},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(c.clicked, Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        // A click on an editable combo's inner edit may leave focus on the combo or on that edit,
        // so keys go to whichever holds it.
        ASSERT_TRUE(focus == c.box || focus == c.clicked);
        // This key follows the click with no events run in between; the text ends as "pn" only if
        // the old text was already selected by then.
        QTest::keyClick(focus, Qt::Key_P);
        RunQueuedSteps();
        QTest::keyClick(focus, Qt::Key_N);
        RunQueuedSteps();
        EXPECT_EQ(c.text(), QStringLiteral("pn"));
    }
}

}  // namespace
