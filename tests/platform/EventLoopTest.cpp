#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTimer>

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

}  // namespace
