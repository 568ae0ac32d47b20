#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "PromptScript.h"
#include "ScopedFixedClock.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/DoEvents.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "platform/widgets/QtPlatform.h"

namespace {

TEST(DoEvents, RunsPendingEvents) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    DoEvents();
    EXPECT_TRUE(ran);
}

TEST(Clock, CanBeFixedForTests) {
    const QDateTime fixed(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        ScopedFixedClock clock(fixed);
        EXPECT_EQ(Clock::Now(), fixed);
        EXPECT_EQ(Clock::Today(), QDate(2001, 2, 3));
        EXPECT_DOUBLE_EQ(Clock::SecondsSinceMidnight(), 4 * 3600 + 5 * 60 + 6);
    }
    EXPECT_EQ(Clock::Installed(), nullptr);  // the system's again
    EXPECT_LE(qAbs(Clock::Now().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(BusyCursor, NestedGuardsShowTheHourglassOnce) {
    const QtPlatform platform;
    {
        BusyCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            BusyCursor inner;
            EXPECT_EQ(BusyCursor::Depth(), 2);
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(BusyCursor::Depth(), 0);
}

// Every box goes through the one seam: each sees the normal pointer, and the hourglass of the
// work still under way is back after it.
TEST(BusyCursor, IsDownWhileABoxIsUpAndBackAfter) {
    const QtPlatform platform;
    PromptScript prompts;
    auto waiting = [] { return QApplication::overrideCursor() != nullptr; };
    std::vector<bool> pointerWaitingAtBox;
    const struct {
        const char* name;
        std::function<void()> show;
    } boxes[] = {
        {"message box", [] { MsgBox(QStringLiteral("m")); }},
        {"input box", [] { InputBox(QStringLiteral("i")); }},
        {"box of a request", [] { ShowMessageBox({QStringLiteral("r")}); }},
        {"box inside a box",
         [&] {
             const BusyCursor::Pause outerBox;
             MsgBox(QStringLiteral("n"));
             pointerWaitingAtBox.push_back(waiting());
         }},
    };
    const BusyCursor busy;
    for (const auto& box : boxes) {
        if (std::string(box.name) == "input box") {
            prompts.ExpectInput(QStringLiteral("x"));
        } else {
            prompts.ExpectMessage(MsgResult::OK);
        }
        box.show();
        EXPECT_FALSE(prompts.Boxes().back().hourglass) << box.name;
        EXPECT_TRUE(BusyCursor::Showing()) << box.name << ": not back after";
        ASSERT_TRUE(waiting()) << box.name;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << box.name;
    }
    EXPECT_EQ(pointerWaitingAtBox, std::vector<bool>{false});
    EXPECT_EQ(BusyCursor::Depth(), 1);
}

// Without work under way a box leaves the pointer as it was.
TEST(BusyCursor, BoxWithoutWorkShowsNoHourglass) {
    const QtPlatform platform;
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK);
    MsgBox(QStringLiteral("m"));
    EXPECT_FALSE(prompts.Boxes().back().hourglass);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
