#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "HourglassProbe.h"
#include "PromptScript.h"
#include "QueuedSteps.h"
#include "ScopedFixedClock.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/DoEvents.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "platform/widgets/PaintPending.h"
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
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(HourglassProbe::Idle());
}

// A widget that counts its paints.
class PaintCounter final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A long step paints and runs its timers while it goes, but the user's keys and clicks wait
// until it has returned to the event loop, in the order given.
TEST(PaintPending, PaintsAndRunsTimersButHoldsInputUntilTheStepIsOver) {
    PaintCounter painted;
    QLineEdit edit;
    QPushButton button(QStringLiteral("B"));
    for (QWidget* w : std::initializer_list<QWidget*>{&painted, &edit, &button}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    auto key = [&](Qt::Key k, const char* text) {
        QCoreApplication::postEvent(
            &edit, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, QString::fromLatin1(text)));
    };
    auto mouse = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        const QPointF at(5, 5);
        QCoreApplication::postEvent(
            &button, new QMouseEvent(type, at, button.mapToGlobal(at), Qt::LeftButton, buttons,
                                     Qt::NoModifier));
    };

    // The step: input comes while it runs, and it paints its progress twice.
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    const int paintsBefore = painted.paints;
    key(Qt::Key_A, "a");
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    painted.update();
    PaintPending();
    key(Qt::Key_B, "b");
    PaintPending();
    EXPECT_TRUE(timerRan);
    EXPECT_GT(painted.paints, paintsBefore);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(clicks, 0);

    // Back in the event loop.
    RunQueuedSteps();
    EXPECT_EQ(edit.text(), "ab");
    EXPECT_EQ(clicks, 1);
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
        {"box of a request", [] { ShowMessageBox({.text = QStringLiteral("r"), .title = {}}); }},
        {"box inside a box",
         [&] {
             const BusyCursor::Pause outerBox;
             MsgBox(QStringLiteral("n"));
             pointerWaitingAtBox.push_back(waiting());
         }},
    };
    const BusyCursor busy;
    for (const auto& box : boxes) {
        prompts.ExpectMessage(MsgResult::OK);
        box.show();
        EXPECT_FALSE(prompts.Boxes().back().hourglass) << box.name;
        EXPECT_TRUE(HourglassProbe::Showing()) << box.name << ": not back after";
        ASSERT_TRUE(waiting()) << box.name;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << box.name;
    }
    EXPECT_EQ(pointerWaitingAtBox, std::vector<bool>{false});
    EXPECT_TRUE(HourglassProbe::Showing());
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
