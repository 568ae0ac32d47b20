// The result of the core's functions: a success holds its value and asks the heap for nothing,
// so a result per field or per cell costs no more than the value; a failure keeps every word
// of its Failure through copies and moves.
#include <gtest/gtest.h>

#include <QString>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/Expected.h"
#include "platform/Failure.h"
#include "platform/MessageReport.h"

namespace {

thread_local bool tCounting = false;
thread_local int tAllocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (tCounting) ++tAllocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The allocations `run` asks the heap for.
template <class Run>
int AllocationsOf(Run&& run) {
    tAllocations = 0;
    tCounting = true;
    run();
    tCounting = false;
    return tAllocations;
}

Expected<qint16> Number(bool fail) {
    if (fail) return Failure::Refused(QStringLiteral("Text Too Long"));
    return qint16(12);
}

Expected<void> Step(bool fail) {
    if (fail) return Failure::AtStep(Failure::Kind::WriteFailure, QStringLiteral("Wire"), {});
    return Success();
}

TEST(ExpectedTest, SuccessAsksTheHeapForNothing) {
    int sum = 0;
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 1000; ++i) {
                      Expected<qint16> n = Number(false);
                      Expected<void> s = Step(false);
                      Expected<qint16> copy = n;
                      Expected<void> moved = std::move(s);
                      if (n && moved && copy) sum += *copy;
                  }
              }),
              0);
    EXPECT_EQ(sum, 12000);
}

TEST(ExpectedTest, FailureKeepsItsWordsThroughCopiesAndMoves) {
    Expected<qint16> n = Number(true);
    ASSERT_FALSE(n.Ok());
    Expected<qint16> copy = n;
    Expected<qint16> moved = std::move(n);
    for (const Expected<qint16>* r : {&copy, &moved}) {
        EXPECT_FALSE(*r);
        EXPECT_EQ(r->Error().kind(), Failure::Kind::Refused);
        EXPECT_EQ(r->Error().Message(), QStringLiteral("Text Too Long"));
    }
    EXPECT_EQ(copy.ValueOr(7), 7);

    Expected<void> s = Step(true);
    Expected<void> assigned;
    assigned = s;
    EXPECT_FALSE(assigned);
    EXPECT_EQ(assigned.Error().Message(), QStringLiteral("WRITE FAILED AT: Wire"));
    assigned = Step(false);
    EXPECT_TRUE(assigned);
}

TEST(ExpectedTest, ValueMovesOut) {
    Expected<QString> text = QStringLiteral("MAIN");
    ASSERT_TRUE(text);
    QString taken = std::move(text).Value();
    EXPECT_EQ(taken, QStringLiteral("MAIN"));
    EXPECT_EQ(text->size(), 0);
}

// The failure's words: the headline by kind and step, the cause on a line of its own, the step
// given later, and what() for a log with the detail beside the message.
TEST(FailureTest, WordsOfEachKind) {
    struct Case {
        Failure failure;
        QString message;
    } cases[] = {
        {Failure::ReadFailure(QStringLiteral("Wire"), QStringLiteral("ends early"), 10),
         QStringLiteral("Error reading file at Wire")},
        {Failure::AtStep(Failure::Kind::PidWriteFailure, QStringLiteral("Header"), {}),
         QStringLiteral("Failure writing PID file at Header")},
        {Failure::Said(QStringLiteral("Netlist 3 is missing.")),
         QStringLiteral("Netlist 3 is missing.")},
        {Failure::Said(QStringLiteral("Cannot read")).Because(QStringLiteral("Disk full.")),
         QStringLiteral("Cannot read\nDisk full.")},
        {Failure::AtStep(Failure::Kind::WriteFailure, {}, QStringLiteral("no room"))
             .WithStep(QStringLiteral("Colors")),
         QStringLiteral("WRITE FAILED AT: Colors")},
        {Failure::Stopped(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.failure.Message(), c.message);
    }
    EXPECT_STREQ(cases[0].failure.what(), "Error reading file at Wire (ends early)");
    EXPECT_EQ(cases[0].failure.Offset(), 10);
    EXPECT_EQ(cases[3].failure.Headline(), QStringLiteral("Cannot read"));
    EXPECT_EQ(cases[3].failure.Cause(), QStringLiteral("Disk full."));
}

// A failure told as a box: its message with the caller's look; a stop by the user tells nothing,
// so no empty box follows what was said before it.
TEST(FailureTest, ToldAsABoxUnlessStopped) {
    MessageReport report;
    report.Tell(Failure::Said(QStringLiteral("Cannot read")).Because(QStringLiteral("Disk full.")),
                MsgIcon::Critical, QStringLiteral("Abort File Read"));
    report.Tell(Failure::Stopped(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
    report.Tell(Failure::Said(QStringLiteral("Netlist 3 is missing.")));
    ASSERT_EQ(report.Messages().size(), 2u);
    EXPECT_EQ(report.Messages()[0].text, QStringLiteral("Cannot read\nDisk full."));
    EXPECT_EQ(report.Messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(report.Messages()[0].title, QStringLiteral("Abort File Read"));
    EXPECT_EQ(report.Messages()[1].text, QStringLiteral("Netlist 3 is missing."));
    EXPECT_EQ(report.Messages()[1].icon, MsgIcon::None);
    EXPECT_EQ(report.Messages()[1].title, Prompter::DefaultTitle());
}

}  // namespace
