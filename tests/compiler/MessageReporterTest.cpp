/*
 * Checks CMessageReporter, which turns each typed, levelled message into a "NAME - text" line. It
 * counts errors and warnings and hands the line to an event handler when its kind bit is in
 * EventsMask. Between StartDiagnostics and EndDiagnostics it also copies lines into up to two
 * diagnostic files. The Reporter fixture registers a handler that records every fired event, so
 * each test can compare what fired against what was counted or written. The file tests pin the
 * time with FixedSystemClock and read the files back, and one test forks a child under an
 * unprivileged user to see the message for a folder that refuses new files.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "CompilerTestUtil.h"
#include "FixedSystemClock.h"
#include "compiler/CMessageReporter.h"

using namespace wvcomp;

namespace {

// Each test gets a fresh reporter whose handler appends every fired event, in order, to events.
class Reporter : public ::testing::Test {
protected:
    Reporter() {
        msg.SetEventHandler([this](int16_t type, int16_t level, const std::string& line) {
            events.push_back({type, level, line});
        });
    }
    CMessageReporter msg;
    std::vector<wvtest::Event> events;
};

// The cases fix the bit layout: for types 1 to 6 and levels 1 to 5 the bit is (type - 1) * 5 +
// (level - 1), so type 3 level 3 gives 2 * 5 + 2 = 12. The rows for level 999, type 7 and level 0
// pin where values outside those ranges land.
TEST(MessageKinds, KindBits) {
    struct Case {
        int16_t type, level;
        uint32_t bit;
    } cases[] = {{1, 1, 1u << 0},  {1, 5, 1u << 4},  {2, 1, 1u << 5},  {3, 3, 1u << 12},
                 {4, 5, 1u << 19}, {5, 1, 1u << 20}, {6, 5, 1u << 29}, {3, 999, 1u << 16},
                 {6, 1, 1u << 25}, {7, 1, 1u << 30}, {1, 0, 1u << 31}};
    for (const Case& c : cases) {
        EXPECT_EQ(CMessageReporter::KindBit(c.type, c.level), c.bit) << c.type << "/" << c.level;
    }
    // A level far out of range still maps to a bit the host's mask has set, so such a message
    // still fires under that mask.
    EXPECT_TRUE(CMessageReporter::KindBit(3, 999) & 0x39CE0u);
}

TEST_F(Reporter, WarningFiresThroughTheHostMaskAndAlwaysCounts) {
    // Type 2 is the warning kind, so under the host's mask the level-1 warning fires with the
    // WARNING name.
    msg.EventsMask = 0x39CE0;
    msg.ReportWarning(1, "abc");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, 2);
    EXPECT_EQ(events[0].level, 1);
    EXPECT_EQ(events[0].line, "WARNING - abc");
    EXPECT_EQ(msg.TotalWarnings, 1);

    msg.EventsMask = 0x39CE0 & -225;  // the host's mask with the warning bits cleared
    // With the bit cleared nothing fires, yet TotalWarnings still rises: counting does not depend
    // on the mask.
    msg.ReportWarning(1, "abc");
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(msg.TotalWarnings, 2);
}

TEST_F(Reporter, TypeFourHasNoNameAndCountsAsError) {
    // Only KindBit(4, 5) is set, so of the three reports only the fatal one fires. ReportFatal
    // sends type 4 at the given level, and type 4 has the same name as an unknown type.
    msg.EventsMask = 1 << 19;
    msg.ReportFatal(5, "abc");
    msg.ReportError(5, "not fired");
    msg.Report(9, 1, "odd type");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].line, "UNDEFINED TYPE - abc");
    // The fatal and the error both count as errors, while Report with type 9 counts as neither.
    EXPECT_EQ(msg.TotalErrors, 2);
    EXPECT_STREQ(CMessageReporter::TypeName(9), "UNDEFINED TYPE");
}

TEST_F(Reporter, TotalsSetByTheHostStopAtTheLargestCount) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Totals the host set near the limit saturate: one error plus one fatal from kMax - 1 ends at
    // kMax, and a warning at kMax stays at kMax instead of wrapping negative.
    msg.TotalErrors = kMax - 1;
    msg.TotalWarnings = kMax;
    msg.ReportError(1, "a");
    msg.ReportFatal(1, "b");
    msg.ReportWarning(1, "c");
    EXPECT_EQ(msg.TotalErrors, kMax);
    EXPECT_EQ(msg.TotalWarnings, kMax);
}

TEST_F(Reporter, TextIsNeverAFormat) {
    // Conversion specifiers in the text, %n included, pass through unchanged; the default mask
    // lets this level-1 user message fire.
    msg.ReportUser(1, "%s %d %n");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].line, "USER - %s %d %n");
}

TEST_F(Reporter, DisabledEventsStillWriteAndCount) {
    wvtest::ScratchDir dir;
    FixedSystemClock clock("2000-03-15 14:05:07");
    msg.DiagFile1Name = dir.File("a.dgn");
    msg.DiagFile2Name = dir.File("Bimg.dgn");
    // Turning EventsEnabled off silences only the handler: the file still gets every line and the
    // error is still counted.
    msg.EventsEnabled = false;
    msg.StartDiagnostics();
    msg.ReportError(1, "x");
    msg.EndDiagnostics();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(msg.TotalErrors, 1);
    // The START and END lines show the pinned time as month/day/year with a 12-hour hour and no AM
    // or PM, so 14:05 prints as 02:05, and every line ends in CRLF.
    EXPECT_EQ(wvtest::ReadText(dir.File("a.dgn")),
              "DEBUG - ***** START COMPILE (03/15/2000  02:05:07) *****\r\n"
              "ERROR - x\r\n"
              "DEBUG - ***** END COMPILE (03/15/2000  02:05:07) *****\r\n");
}

// The control reads the system's clock, and no variable of the environment says another time.
TEST_F(Reporter, TheClockIsTheSystemsAlone) {
    wvtest::ScratchDir dir;
    FixedSystemClock clock("2000-03-15 14:05:07");
    // The variable is set only around the calls below and is removed before the assertion.
    setenv("WVCOMP_TEST_CLOCK", "1999-01-02 03:04:05", 1);
    msg.DiagFile1Name = dir.File("a.dgn");
    msg.DiagFile2Name = dir.File("Bimg.dgn");
    msg.StartDiagnostics();
    msg.EndDiagnostics();
    unsetenv("WVCOMP_TEST_CLOCK");
    EXPECT_EQ(wvtest::ReadText(dir.File("a.dgn")),
              "DEBUG - ***** START COMPILE (03/15/2000  02:05:07) *****\r\n"
              "DEBUG - ***** END COMPILE (03/15/2000  02:05:07) *****\r\n");
}

TEST_F(Reporter, DiagnosticFilesFollowTheirMasks) {
    wvtest::ScratchDir dir;
    FixedSystemClock clock("2001-12-25 00:30:09");
    msg.DiagFile1Name = dir.File("P.dgn");
    msg.DiagFile2Name = dir.File("Bimg.dgn");
    // File 2 takes only some kinds: the level-2 status and the level-4 debug line stay out of it,
    // while file 1 receives the header value line.
    msg.StartDiagnostics();
    msg.ReportDebug(3, "writer log");
    msg.ReportStatus(3, "status three");
    msg.ReportStatus(2, "status two");
    msg.ReportDebug(5, "writer detail");
    msg.ReportDebug(4, "header value");
    msg.ReportWarning(3, "warn three");
    msg.ReportFatal(3, "fatal three");
    msg.EndDiagnostics();
    msg.ReportWarning(3, "after the end");  // the files are closed: it goes to neither
    EXPECT_EQ(wvtest::ReadText(dir.File("Bimg.dgn")),
              "DEBUG - writer log\r\n"
              "STATUS - status three\r\n"
              "DEBUG - writer detail\r\n"
              "WARNING - warn three\r\n"
              "UNDEFINED TYPE - fatal three\r\n");
    const std::string file1 = wvtest::ReadText(dir.File("P.dgn"));
    // rfind at position 0 checks that the file begins with the START line; 00:30:09 shows as
    // 12:30:09 on the 12-hour clock.
    EXPECT_EQ(file1.rfind("DEBUG - ***** START COMPILE (12/25/2001  12:30:09) *****\r\n", 0), 0u);
    EXPECT_NE(file1.find("DEBUG - header value\r\n"), std::string::npos);
    EXPECT_NE(file1.find("DEBUG - ***** END COMPILE (12/25/2001  12:30:09) *****\r\n"),
              std::string::npos);
    // A second end changes nothing.
    events.clear();
    // The files are already closed, so a second end emits no END line.
    msg.EndDiagnostics();
    EXPECT_TRUE(events.empty());
}

TEST_F(Reporter, FileThatCannotBeCreatedIsDropped) {
    wvtest::ScratchDir dir;
    msg.DiagFile1Name = dir.File("missing/folder/P.dgn");
    msg.DiagFile2Name = dir.File("Bimg.dgn");
    msg.StartDiagnostics();
    // A failed open clears DiagFile1Enabled, and the run goes on with file 2 alone.
    EXPECT_FALSE(msg.DiagFile1Enabled);
    EXPECT_TRUE(msg.DiagFile2Enabled);
    msg.ReportDebug(3, "still going");
    msg.EndDiagnostics();
    EXPECT_EQ(wvtest::ReadText(dir.File("Bimg.dgn")), "DEBUG - still going\r\n");
    // The END line still reaches the handler even though file 1 was dropped.
    EXPECT_EQ(events.back().line.rfind("DEBUG - ***** END COMPILE", 0), 0u);
}

// A folder the user may not write to: the line under the error says the folder is read-only and
// that no program was written there, not to check the disk. Run as another user, since root
// writes anywhere.
TEST_F(Reporter, AFolderThatTakesNoFileIsSaidToBeReadOnly) {
    wvtest::ScratchDir dir;
    // Mode 0555 lets the folder be read and entered but not written, so the diagnostics file
    // cannot be created inside it.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Only the child changes its user, so the test process keeps its own identity.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        // Supplementary groups and the group id are dropped before the user id, because once
        // setresuid leaves root no further change is permitted. Exit code 2 marks a failed drop.
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0)) {
            ::_exit(2);
        }
        CMessageReporter reporter;
        std::string lines;
        reporter.SetEventHandler(
            [&](int16_t, int16_t, const std::string& line) { lines += line + "\n"; });
        reporter.DiagFile1Name = dir.File("JOB.dgn");
        reporter.DiagFile2Enabled = false;
        reporter.StartDiagnostics();
        lines.clear();  // the start's own line
        reporter.ReportRefusedFiles();
        // The lines travel back through the pipe. _exit skips the test framework's exit handlers
        // in the child, and code 3 marks a short write.
        const bool written = ::write(pipe[1], lines.data(), lines.size()) == ssize_t(lines.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(pipe[1]);
    std::string lines;
    char buffer[4096];
    // The loop reads until end of file, which comes only when the child exits, because the parent
    // closed its own write end first.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) lines.append(buffer, n);
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(dir.Path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string file = dir.File("JOB.dgn");
    // The text for EACCES comes from the platform, so the expected message is built with it rather
    // than written out.
    EXPECT_EQ(lines, "ERROR - Could not open file:  '" + file + "'\nERROR - '" + file +
                         "' could not be made (" + std::system_category().message(EACCES) +
                         "): the folder " + dir.Path() +
                         " is read-only for you, so the compile kept no diagnostics and wrote no "
                         "program there. Save the document in a folder you may write to (File > "
                         "Save As), then compile again.\n");
}

TEST_F(Reporter, ListDumps) {
    // Each dump opens with an empty user line and a DUMPING header and closes with an END line,
    // and every line fires as a type 5, level 5 event.
    msg.DumpStringList({"MAIN", "NET 2"}, "LST");
    CRecordTable<ColorRecord> colors;
    colors.Append(ColorRecord{"RED", 1});
    colors.Append(ColorRecord{"BLU", 2});
    // Each colour row prints as its text, a space, then its number.
    msg.DumpColorTable(colors);
    std::vector<std::string> lines;
    for (auto& e : events) {
        EXPECT_EQ(e.type, 5);
        EXPECT_EQ(e.level, 5);
        lines.push_back(e.line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "USER - ", "USER - *** DUMPING FILE DATA:  LST ***", "USER - MAIN",
                         "USER - NET 2", "USER - *** END FILE DATA:  LST ***", "USER - ",
                         "USER - *** DUMPING FILE DATA:  COL ***", "USER - RED 1", "USER - BLU 2",
                         "USER - *** END FILE DATA:  COL ***"}));
}

TEST(MessageResources, StringTable) {
    // FormatResourceMessage places the second resource's text into the first. FormatResource
    // inserts plain text, so a %s inside that text stays literal.
    EXPECT_EQ(CMessageReporter::FormatResourceMessage(IDS_ERRORS_IN, IDS_CONNECTOR_SWITCHES),
              "Errors occurred in processing data for Connector Switches");
    EXPECT_EQ(CMessageReporter::FormatResourceMessage(IDS_PROCESSING, IDS_BIMG),
              "Data is being processed for Bimg");
    EXPECT_EQ(CMessageReporter::FormatResource(IDS_PROCESSING, "100%s"),
              "Data is being processed for 100%s");
    EXPECT_EQ(CMessageReporter::LoadResourceString(IDS_COLORS_NOT_FOUND), "Colors not found");
    EXPECT_EQ(CMessageReporter::LoadResourceString(IDS_OPEN_FAILED), "Could not open file:  '%s'");
    EXPECT_EQ(CMessageReporter::LoadResourceString(IDS_UNCONNECTED_PINS), "Unconnected Pins");
    EXPECT_EQ(CMessageReporter::LoadResourceString(IDS_COLOR_OUTPUT), "Color Output");
}

}  // namespace
