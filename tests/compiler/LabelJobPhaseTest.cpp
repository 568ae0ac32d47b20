// DoCLabel on the control: job files on disk, CLabelMessage events, the Messages table.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ChildRun.h"
#include "CompilerTestUtil.h"
#include "compiler/CWVCompCtrl.h"

namespace {

using Lines = std::vector<std::string>;
using Labels = std::vector<std::pair<int, std::string>>;

// Test fixture over the base control. The constructor registers a label handler that appends every
// label the control emits, in order, as a (number, text) pair, so a test can compare whole
// conversions at once.
struct Control : wvtest::LoggedControl {
    Labels labels;

    Control() {
        ctrl.SetLabelHandler(
            [this](int32_t number, const std::string& text) { labels.emplace_back(number, text); });
    }
    // Clears the captured events and labels before each run, so assertions see only this call. The
    // control's message table is not cleared, so messages pile up across calls;
    // ASecondKindSeesTheFirstKindsMessages relies on that.
    int Convert(int kind, const std::string& path) {
        events.clear();
        labels.clear();
        return ctrl.DoCLabel(kind, path);
    }
    // Reads back the control's message table in table order, in the same pair shape as the
    // captured labels, so both can be compared directly.
    Labels Messages() {
        Labels out;
        for (const auto& m : ctrl.Tables().Messages) out.emplace_back(m.number, m.msg);
        return out;
    }
};

// One bare line-end filler per number from `from` to `to` inclusive. For example, Fillers(81, 99)
// yields 19 entries, and from > to yields none.
Labels Fillers(int from, int to) {
    Labels out;
    for (int n = from; n <= to; ++n) out.emplace_back(n, "\\10\n");
    return out;
}

}  // namespace

// Kind 1 numbers from 80. The frame N/P1 packs into one label, number 80, and 81..99 are filled,
// so the empty job uses 20 numbers.
TEST(LabelJobPhase, EmptyJobGivesTheFrameAndNineteenFillers) {
    wvtest::ScratchDir dir;
    Control c;
    EXPECT_EQ(c.Convert(1, dir.Write("EMPTY.EJF", "")), 0);
    Labels expected{{80, "N\\10P1\\10\n"}};
    for (const auto& f : Fillers(81, 99)) expected.push_back(f);
    EXPECT_EQ(c.labels, expected);
    EXPECT_EQ(c.events,
              (Lines{"STATUS - Processing data for Clabel", "STATUS - Loading Messages Table"}));
    // The control keeps them as messages, trimmed like every AddMessage.
    const Labels kept = c.Messages();
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept[0], std::make_pair(80, std::string("N\\10P1\\10")));
    EXPECT_EQ(kept[19], std::make_pair(99, std::string("\\10")));
    EXPECT_EQ(c.ctrl.Messages().TotalErrors, 0);
}

// Message 12 exists before the run, so $M12 resolves while $M120 and $M012 do not. The F line and
// the blank line are skipped. In the resolved text the quote and the digit after it are escaped
// (\34\55\34) and $DS becomes |d. $$5 gives $5, while $QQ and mixed-case $Ds only lose the dollar
// sign. $ts and $ST become |t and |x, and the backslash in c:\x is doubled.
TEST(LabelJobPhase, JobLinesBecomeAnalyzerNotation) {
    wvtest::ScratchDir dir;
    Control c;
    c.ctrl.Tables().AddMessage("12", "Part \"7\" $DS");
    const std::string job =
        "FONT SETUP\r\n"
        "\r\n"
        "B10,20,\"1st\" $$5 $QQ $Ds\r\n"
        "B$M12|$M120|$M012\r\n"
        "A1,2,3,4,5,6,7,$\\\"SERIAL\\\"\r\n"
        "Cc:\\x $ts$ST\r\n";
    c.Convert(2, dir.Write("JOB.EJF", job));
    // Guards the three indexed checks below.
    ASSERT_GE(c.labels.size(), 3u);
    EXPECT_EQ(c.labels[0].first, 100);
    // N and the first data line fit one message; the message text and its code go on.
    EXPECT_EQ(c.labels[0].second, "N\\10B10,20,\\34\\49st\\34 $5 QQ Ds\\10\n");
    EXPECT_EQ(c.labels[1].second,
              "BPart \\34\\55\\34 |d|MESSAGE 120|MESSAGE 012\\10A1,2,3,4,5,6,7,$\"SERIAL\"\\10\n");
    EXPECT_EQ(c.labels[2].second, "Cc:\\\\x |t|x\\10P1\\10\n");
    // Kind 2 starts at 100 and still ends at 119, so short jobs are padded to 20 numbers whatever
    // the kind.
    EXPECT_EQ(c.labels.back().first, 119);
}

TEST(LabelJobPhase, NinetyNineDataLinesAreRefused) {
    wvtest::ScratchDir dir;
    std::string lines;
    // 98 lines is the most accepted; the second block adds one line to cross the limit.
    for (int i = 0; i < 98; ++i) lines += "L\r\n";
    {
        Control c;
        c.Convert(1, dir.Write("OK.EJF", lines));
        EXPECT_FALSE(c.labels.empty());
        EXPECT_EQ(c.ctrl.Messages().TotalErrors, 0);
    }
    {
        Control c;
        // The refused job leaves no labels and no messages, only the error event, and it counts
        // one error.
        c.Convert(1, dir.Write("BIG.EJF", lines + "L\r\n"));
        EXPECT_TRUE(c.labels.empty());
        EXPECT_TRUE(c.ctrl.Tables().Messages.Empty());
        EXPECT_EQ(c.events, (Lines{"STATUS - Processing data for Clabel",
                                   "UNDEFINED TYPE - EJF input file too large"}));
        EXPECT_EQ(c.ctrl.Messages().TotalErrors, 1);
    }
}

TEST(LabelJobPhase, MissingFileWarnsAndConvertsNothing) {
    wvtest::ScratchDir dir;
    Control c;
    const std::string path = dir.File("GONE.EJF");
    EXPECT_EQ(c.Convert(1, path), 0);
    EXPECT_EQ(c.events, (Lines{"STATUS - Processing data for Clabel",
                               "WARNING - Could not open file:  '" + path + "'"}));
    EXPECT_EQ(c.ctrl.Messages().TotalWarnings, 1);
    EXPECT_TRUE(c.labels.empty());
    EXPECT_TRUE(c.ctrl.Tables().Messages.Empty());
    // A folder is no job file either.
    EXPECT_EQ(c.Convert(1, dir.File("")), 0);
    EXPECT_TRUE(c.labels.empty());
}

// The file is written as Label1.EJF and asked for as LABEL1.ejf, so finding the job must ignore
// case in the name.
TEST(LabelJobPhase, FileNameIsFoundInAnyCase) {
    wvtest::ScratchDir dir;
    dir.Write("Label1.EJF", "X1\r\n");
    Control c;
    c.Convert(1, dir.File("LABEL1.ejf"));
    ASSERT_FALSE(c.labels.empty());
    EXPECT_EQ(c.labels[0].second, "N\\10X1\\10P1\\10\n");
}

TEST(LabelJobPhase, ASecondKindSeesTheFirstKindsMessages) {
    wvtest::ScratchDir dir;
    Control c;
    c.Convert(1, dir.Write("ONE.EJF", "HELLO\r\n"));
    // Convert does not clear the table, so $M80 resolves to the label the first run stored.
    c.Convert(2, dir.Write("TWO.EJF", "$M80\r\n"));
    ASSERT_FALSE(c.labels.empty());
    // Message 80 holds N\10HELLO\10P1\10; its backslashes are escaped like job text.
    EXPECT_EQ(c.labels[0],
              std::make_pair(100, std::string("N\\10N\\\\10HELLO\\\\10P1\\\\10\\10P1\\10\n")));
    // Kind 1 fills 80..99 and kind 2 fills 100..119, so 20 + 20 = 40 messages.
    EXPECT_EQ(c.Messages().size(), 40u);
}

TEST(LabelJobPhase, LongJobsRunPastTwentyNumbersWithoutFillers) {
    wvtest::ScratchDir dir;
    std::string job;
    // Thirty 60-character lines, with letters cycling through a..z. Each line with its \10 reckons
    // 63, and two such lines never share one message.
    for (int i = 0; i < 30; ++i) job += std::string(60, static_cast<char>('a' + i % 26)) + "\r\n";
    Control c;
    c.Convert(1, dir.Write("LONG.EJF", job));
    ASSERT_EQ(c.labels.size(), 30u);  // N and P1 share messages with the first and last lines
    // More than 20 numbers are needed, so numbering runs 80..109 with no fillers.
    EXPECT_EQ(c.labels.front().first, 80);
    EXPECT_EQ(c.labels.back().first, 109);
    for (const auto& [number, text] : c.labels) {
        // 80 message characters plus the trailing newline.
        EXPECT_LE(text.size(), 81u) << number;
        EXPECT_NE(text, "\\10\n") << number;
    }
}

namespace {

// What a conversion in a child process reported.
struct ChildConversion {
    // Stays false when the child missed its deadline; the other fields then keep their zero
    // defaults if the report is empty.
    bool ended = false;
    Lines events;
    int warnings = 0;
    int errors = 0;
    std::size_t labels = 0;
};

// Converts in a child process with a deadline: a reader that blocks or reads without end fails
// the test instead of stopping it.
ChildConversion ConvertInChild(const std::string& path, int deadlineMs = 10000) {
    // The child writes a report with a first line "warnings errors labels" and then one line per
    // event. The parent parses the report back in that order.
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            Control c;
            c.Convert(1, path);
            std::ostringstream out;
            out << c.ctrl.Messages().TotalWarnings << ' ' << c.ctrl.Messages().TotalErrors << ' '
                << c.labels.size() << '\n';
            for (const std::string& line : c.events) out << line << '\n';
            return out.str();
        },
        deadlineMs);
    ChildConversion result;
    result.ended = run.ended;
    std::istringstream in(run.report);
    in >> result.warnings >> result.errors >> result.labels;
    // Skips the newline after the counts, so the first getline reads the first event.
    in.ignore(1);
    for (std::string line; std::getline(in, line);) result.events.push_back(line);
    return result;
}

}  // namespace

// Only a regular file is read, and only up to a size no label job reaches: a named pipe, a
// device and a huge file are refused at once with the documented message and a line naming
// the file.
TEST(LabelJobPhase, OnlyARegularFileOfSaneSizeIsRead) {
    wvtest::ScratchDir dir;
    const std::string pipe = dir.File("PIPE.EJF");
    // A FIFO with no writer; opening it for reading can block, which is why each case runs in a
    // child.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Sparse: it takes no room on the disk.
    const std::string huge = dir.File("HUGE.EJF");
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // 16 MiB is 16777216 bytes; this makes the file 16777217 bytes, one byte over the size the
    // message names.
    ASSERT_EQ(::ftruncate(fd, (off_t{16} << 20) + 1), 0);
    ::close(fd);
    const std::string kAdvice =
        ": give the label command the job file (.EJF) that the label "
        "program saved";
    struct Case {
        const char* what;
        std::string path;
        Lines events;
        int warnings;
        int errors;
    };
    const Case cases[] = {
        {"named pipe",
         pipe,
         {"STATUS - Processing data for Clabel", "WARNING - Could not open file:  '" + pipe + "'",
          "WARNING - '" + pipe + "' is a named pipe, not a file" + kAdvice},
         1,
         0},
        {"endless device",
         "/dev/zero",
         {"STATUS - Processing data for Clabel", "WARNING - Could not open file:  '/dev/zero'",
          "WARNING - '/dev/zero' is a device, not a file" + kAdvice},
         1,
         0},
        {"file over 16 MiB",
         huge,
         {"STATUS - Processing data for Clabel", "UNDEFINED TYPE - EJF input file too large",
          "UNDEFINED TYPE - '" + huge + "' is larger than 16 MiB, which no label job is" + kAdvice},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildConversion run = ConvertInChild(c.path);
        // Stops the test here, since the fields of a child that never ended mean nothing.
        ASSERT_TRUE(run.ended) << "the conversion did not end in time";
        EXPECT_EQ(run.events, c.events);
        EXPECT_EQ(run.warnings, c.warnings);
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(run.labels, 0u);
    }
}
