/*
 * Tests the binary program writer and its checksum. The Writer fixture points a control at a
 * scratch folder under the name T with label T1 and a MAIN netlist. Each test fills tables, steps
 * or side files, then calls Header before Write, because the writer takes the header that
 * BuildProgramHeader built at the fixed clock. The tests then compare bytes of T.bin with
 * hand-built hex, or check the log lines. RefCrc recomputes the checksum bit by bit so
 * ProgramChecksum and Crc16Step can be checked against it, and the last tests cover failures that
 * must leave no T.bin behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "FixedSystemClock.h"
#include "compiler/CProgramWriter.h"
#include "compiler/CWVCompCtrl.h"
#include "compiler/CompilePhases.h"
#include "stdfile/ProgramChecksum.h"

using namespace wvcomp;
using wvtest::Hex;
using wvtest::HexText;

namespace {

// The bit-by-bit register of the checksum, written out once more for the tests.
uint16_t RefCrc(const std::vector<uint8_t>& bytes) {
    // Shifts each byte in most significant bit first and XORs 0x1021 whenever the bit shifted out
    // of the top was set. The register starts at zero and no zero bytes are appended at the end.
    uint16_t reg = 0;
    for (uint8_t byte : bytes) {
        for (int bit = 7; bit >= 0; --bit) {
            const uint16_t top = reg & 0x8000;
            reg = static_cast<uint16_t>((reg << 1) | ((byte >> bit) & 1));
            if (top) reg ^= 0x1021;
        }
    }
    return reg;
}

// Members are built in declaration order: dir, then ctl, then log, which is built from ctl and so
// must come after it.
class Writer : public ::testing::Test {
protected:
    Writer() : log(ctl) {
        ctl.Props().ProgramPath = dir.Path();
        ctl.Props().ProgramName = "T";
        ctl.Props().ProgramLabel = "T1";
        ctl.State().InsertNetlist("MAIN");
    }

    // Builds the header as MAIN's header phase would, at a fixed time.
    void Header(float dwell = 5.0f) {
        // The fixed clock lives only for this call, so the date is taken while BuildProgramHeader
        // runs.
        FixedSystemClock clock("2000-03-15 10:07:00");
        ctl.State().Options.DwellTime = dwell;
        BuildProgramHeader(ctl.Context());
    }

    void SixteenSets(float drive, float upper, float lower, float sink) {
        for (int i = 0; i < 16; ++i) ctl.Tables().AddParameter(drive, upper, lower, sink);
    }

    std::vector<uint8_t> Write() {
        // A second Write in the same test overwrites T.bin, so tests can change a property and
        // write again.
        EXPECT_EQ(CProgramWriter(ctl.Context()).WriteBinaryProgram(), 0);
        const wvtest::ProgramRun check = wvtest::BinCheck(dir.File("T.bin"));
        EXPECT_EQ(check.status, 0) << check.out;
        return wvtest::ReadBytes(dir.File("T.bin"));
    }

    // The bytes after the header and the two (empty) sections.
    static std::vector<uint8_t> Records(const std::vector<uint8_t>& image) {
        // 98 header bytes: 34 of label, dwell, checksum and flags, then 16 parameter sets of 4
        // bytes. The 8 bytes after them are what the two sections take when a test sets no steps
        // and no sequence.
        return std::vector<uint8_t>(image.begin() + 98 + 8, image.end());
    }

    wvtest::ScratchDir dir;
    CWVCompCtrl ctl;
    wvtest::EventLog log;
};

TEST(Crc, RegisterOfAbc) {
    uint16_t reg = 0;
    for (uint8_t c : std::string("abc")) reg = Crc16Step(reg, c);
    // The checksum register after "abc" with a zero start, from both the library step and the
    // reference.
    EXPECT_EQ(reg, 0x1EE4);
    EXPECT_EQ(RefCrc({'a', 'b', 'c'}), 0x1EE4);
}

// Bytes 26 and 27, the checksum word, are left out of the sum. Summing stops after the last FF of
// the third FF FF pair. Pairs may overlap: 12 FF FF FF holds two, and 00 00 FF FF completes the
// third, so all 9 data bytes are fed.
TEST(Crc, StopsAfterTheThirdPairOfFF) {
    // 28 header bytes, then data holding FF FF FF (two pairs), then 00 00 FF FF (the third).
    std::vector<uint8_t> image(28, 0x11);
    image[26] = image[27] = 0;
    const std::vector<uint8_t> data = Hex("12 FF FF FF 34 00 00 FF FF");
    image.insert(image.end(), data.begin(), data.end());
    std::vector<uint8_t> fed(image.begin(), image.begin() + 26);
    fed.insert(fed.end(), data.begin(), data.end());
    EXPECT_EQ(ProgramChecksum(image.data(), image.size()), RefCrc(fed));
    // Nothing after the third pair counts.
    std::vector<uint8_t> longer = image;
    longer.push_back(0x55);
    longer.push_back(0xFF);
    EXPECT_EQ(ProgramChecksum(longer.data(), longer.size()), RefCrc(fed));
    // An image ending before the third pair stops at its end.
    std::vector<uint8_t> shortImage(image.begin(), image.begin() + 32);
    std::vector<uint8_t> shortFed(fed.begin(), fed.begin() + 26 + 4);
    EXPECT_EQ(ProgramChecksum(shortImage.data(), shortImage.size()), RefCrc(shortFed));
    // A pair may start with byte 27, the low byte of the checksum word itself.
    std::vector<uint8_t> edge(28, 0);
    edge[27] = 0xFF;
    const std::vector<uint8_t> tail = Hex("FF 00 FF FF 00 FF FF 99");
    edge.insert(edge.end(), tail.begin(), tail.end());
    std::vector<uint8_t> edgeFed(26, 0);
    edgeFed.insert(edgeFed.end(), tail.begin(), tail.end() - 1);
    EXPECT_EQ(ProgramChecksum(edge.data(), edge.size()), RefCrc(edgeFed));
}

TEST_F(Writer, TheSmallProgramByteForByte) {
    ctl.Tables().AddAssignment(0, 1, "J1", "1");
    SixteenSets(5.0f, 3.68f, 1.04f, 0.12f);
    ctl.Tables().AddColor("RED");
    Header();
    ctl.State().CurrentStepList() = {"GPB", "NET 0-000 0-001", "GPE"};
    ctl.State().SEQ = {"END"};
    std::string sets;
    // Each set is 5.0, 3.68, 1.04, 0.12 as hundredths 500, 368, 104, 12. They are written sink
    // 12/4=3, drive 500/5=100=0x64, upper 368/4=92=0x5C, lower 104/4=26=0x1A.
    for (int i = 0; i < 16; ++i) sets += "03 64 5C 1A ";
    const std::vector<uint8_t> expected =
        Hex("54 B1 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
            "00 00 00 02 00 32 79 94 00 EA 9C B0 00 00 00 00 00 00" +
            sets +
            "10 00 88 00 88 01 18 00 00 00 FF FF"
            "FC 00 00 00 FF FF"
            "70 01 00 00 52 45 C4 FF FF");
    // Checks the hex literal's length before the byte comparison, so a typo in it is caught on its
    // own.
    ASSERT_EQ(expected.size(), 125u);
    EXPECT_EQ(HexText(Write()), HexText(expected));
    EXPECT_TRUE(log.Has("DEBUG - Checksum = 9cb0"));
    EXPECT_TRUE(log.Has("WARNING - No EXO Data Found"));
    EXPECT_TRUE(log.Has("DEBUG - No EXT Data Found"));
    EXPECT_TRUE(log.Has("DEBUG -       1:  RED"));
    // The writer looks for the side files T.amo and T.opr and only logs at debug level when they
    // are absent.
    EXPECT_TRUE(log.Has("DEBUG - Can't open " + dir.File("T.amo")));
    EXPECT_TRUE(log.Has("DEBUG - Can't open " + dir.File("T.opr")));
    EXPECT_EQ(wvtest::FolderNames(dir.Path()), std::vector<std::string>{"T.bin"});
}

TEST_F(Writer, ChecksumStopsAtFFPairsInsideTheSteps) {
    // LBL 2047 is the word FFFF: two of them make three overlapping pairs of FF bytes, so the
    // checksum ends inside the step section and nothing after it counts.
    Header();
    ctl.State().CurrentStepList() = {"LBL 2047", "LBL 2047", "GPB"};
    EXPECT_EQ(CProgramWriter(ctl.Context()).WriteBinaryProgram(), 0);
    const std::vector<uint8_t> image = wvtest::ReadBytes(dir.File("T.bin"));
    ASSERT_GT(image.size(), 102u);
    EXPECT_EQ(HexText({image.begin() + 98, image.begin() + 104}), "FF FF FF FF 10 00");
    std::vector<uint8_t> fed(image.begin(), image.begin() + 26);
    fed.insert(fed.end(), image.begin() + 28, image.begin() + 102);
    const uint16_t crc = RefCrc(fed);
    EXPECT_EQ(image[26] << 8 | image[27], crc);
}

TEST_F(Writer, HeaderPhaseMessages) {
    SixteenSets(5.0f, 3.68f, 1.04f, 0.12f);
    Header();
    EXPECT_TRUE(log.Has("STATUS - Data is being processed for Parameter Output"));
    EXPECT_TRUE(log.Has("DEBUG - POINTS 0"));
    EXPECT_TRUE(log.Has("DEBUG - DATE 3/15/2000 10:07"));
    EXPECT_TRUE(log.Has("DEBUG - LABEL T1"));
    EXPECT_TRUE(log.Has("DEBUG - DWELL 50"));
    // Hundredths in the order drive, sink, lower, upper, for set 0 and set 15 alike.
    EXPECT_TRUE(log.Has("DEBUG - PARAM 0 500 12 104 368"));
    EXPECT_TRUE(log.Has("DEBUG - PARAM 15 500 12 104 368"));
}

// The hour 09 is written as 9, while minutes keep two digits.
TEST_F(Writer, DateTextHasNoLeadingZeroHour) {
    FixedSystemClock clock("2001-12-25 09:05:00");
    BuildProgramHeader(ctl.Context());
    EXPECT_EQ(ctl.State().Header->date, "12/25/2001 9:05");
}

// The dwell is multiplied by ten and truncated, so a value like 0.7 gives 6 rather than 7.
TEST_F(Writer, DwellIsTheFloatTimesTenTruncated) {
    struct Case {
        float dwell;
        uint16_t word;
    } cases[] = {{0.7f, 6},  {2.3f, 22}, {3.3f, 32}, {4.6f, 45},
                 {9.7f, 96}, {0.1f, 1},  {5.0f, 50}, {0.0f, 0}};
    for (const Case& c : cases) {
        Header(c.dwell);
        const std::vector<uint8_t> image = Write();
        ASSERT_GE(image.size(), 22u);
        // The dwell word is big-endian at bytes 20 and 21.
        EXPECT_EQ(image[20] << 8 | image[21], c.word) << c.dwell;
    }
}

TEST_F(Writer, ParameterBytesFollowTheFloatRules) {
    // 0.195 * 100 is 19.5 in single precision (19.4999... in double), + 0.5 gives 20.
    ctl.Tables().AddParameter(0.195f, 0.195f, 0.195f, 0.195f);
    ctl.Tables().AddParameter(2.0f, 2.0f, 2.0f, 2.0f);
    // Hundredths plus 0.5, truncated: drive -1.0 gives -99, upper 700 gives 70000, lower 0 gives 0
    // and sink 0.01 gives 1.
    ctl.Tables().AddParameter(-1.0f, 700.0f, 0.0f, 0.01f);
    Header();
    EXPECT_TRUE(log.Has("DEBUG - PARAM 0 20 20 20 20"));
    const std::vector<uint8_t> image = Write();
    // sink, drive, upper, lower: 20/4, 20/5, 20/4, 20/4
    EXPECT_EQ(HexText({image.begin() + 34, image.begin() + 38}), "05 04 05 05");
    EXPECT_EQ(HexText({image.begin() + 38, image.begin() + 42}), "32 28 32 32");
    // -99.5 truncates to -99, taken unsigned and divided; 70000.5 keeps its low byte after /4.
    const uint8_t drive = static_cast<uint8_t>((static_cast<uint32_t>(-99) / 5) & 0xFF);
    const uint8_t upper = static_cast<uint8_t>((70000u / 4) & 0xFF);
    EXPECT_EQ(image[42], 0);  // sink 1.5 -> 1 / 4
    EXPECT_EQ(image[43], drive);
    EXPECT_EQ(image[44], upper);
    EXPECT_EQ(image[45], 0);
    // Sets without a record are zero.
    EXPECT_EQ(HexText({image.begin() + 46, image.begin() + 50}), "00 00 00 00");
}

// The last character of the label carries the high bit as end mark: "AB" is 41 C2. A label longer
// than sixteen keeps sixteen characters with P marked as D0.
TEST_F(Writer, LabelIsAStringPaddedToSixteenBytes) {
    ctl.Props().ProgramLabel = "AB";
    Header();
    std::vector<uint8_t> image = Write();
    EXPECT_EQ(HexText({image.begin(), image.begin() + 16}),
              "41 C2 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    ctl.Props().ProgramLabel = "ABCDEFGHIJKLMNOPQRST";
    image = Write();
    EXPECT_EQ(HexText({image.begin(), image.begin() + 16}),
              "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F D0");
    // A line feed inside is left out; the field still takes sixteen bytes.
    ctl.Props().ProgramLabel = "A\nB";
    image = Write();
    EXPECT_EQ(HexText({image.begin(), image.begin() + 4}), "41 C2 00 00");
    EXPECT_EQ(image[16], 0);
}

// The point count is first * 128 + second + 1: 8, 0 gives 1025 and 7, 127 gives 1024. Above 1024,
// byte 33 becomes FF and the colour record starts 58 instead of 70.
TEST_F(Writer, PointCountAboveTenTwentyFourSwitchesTheColourRecords) {
    ctl.Tables().AddColor("RED");
    ctl.Tables().AddAssignment(8, 0, "J1", "1");  // P = 1025
    Header();
    std::vector<uint8_t> image = Write();
    EXPECT_EQ(image[33], 0xFF);
    EXPECT_EQ(HexText(Records(image)), "58 01 00 00 52 45 C4 FF FF");
    // Clears the assignments so the second write counts only the 7, 127 point.
    ctl.Tables().Fixture.Clear();
    ctl.Tables().AddAssignment(7, 127, "J1", "1");  // P = 1024
    Header();
    image = Write();
    EXPECT_EQ(image[33], 0x00);
    EXPECT_EQ(HexText(Records(image)), "70 01 00 00 52 45 C4 FF FF");
    EXPECT_TRUE(log.Has("DEBUG - POINTS 1024"));
}

// Expected records: the blank message gives none, "Hi   " is trimmed to Hi (48 E9), and the
// 90-character message keeps 80 characters with the last one marked. Without colours the writer
// warns.
TEST_F(Writer, MessageRecords) {
    ctl.Tables().AddMessage("1", "   ");
    ctl.Tables().AddMessage("130", "Hi   ");
    ctl.Tables().AddMessage("2", std::string(90, 'x'));
    Header();
    const std::vector<uint8_t> image = Write();
    std::vector<uint8_t> expected = Hex("79 02 00 00 48 E9 78 02 00 00");
    expected.insert(expected.end(), 79, 'x');
    expected.push_back('x' | 0x80);
    expected.push_back(0xFF);
    expected.push_back(0xFF);
    EXPECT_EQ(HexText(Records(image)), HexText(expected));
    EXPECT_TRUE(log.Has("DEBUG - 130:  Hi"));
    EXPECT_TRUE(log.Has("WARNING - Colors not found"));
}

// Point 1-005 is 1 * 128 + 5 = 133 in the log and 01 05 in the record. Lines with too few fields,
// or whose symbol is "-", give no symbol record.
TEST_F(Writer, FixtureSymbolRecords) {
    ctl.State().EXO = {"1-005 - 3 4 J1-2 W17",
                       "1-005 0-010 - - - ?",
                       "0-001",
                       "0-002 - 9",
                       "0-003 - 1 2 -",
                       "0-004 - 200 - SYM -",
                       "0-006 0-000 - - - -",
                       "0-007 -1-007 - - - -"};
    Header();
    const std::vector<uint8_t> image = Write();
    EXPECT_EQ(HexText(Records(image)),
              "01 05 03 04 4A 31 2D B2 "  // symbol J1-2
              "69 05 00 00 57 31 B7 "     // circuit W17
              "61 05 00 0A 80 "           // lamp map only
              "00 04 48 00 53 59 CD "     // symbol with c1 = 200 AND 0x7F
              "60 06 00 00 80 "           // lamp 0-000 is a lamp; -1-007 begins with "-"
              "FF FF");
    EXPECT_TRUE(log.Has("DEBUG - lamp map 133 to 10"));
    EXPECT_TRUE(log.Has("DEBUG - symbol 133 3 4 J1-2"));
    EXPECT_TRUE(log.Has("DEBUG - circuit 133 W17"));
    EXPECT_FALSE(log.Has("WARNING - No EXO Data Found"));
}

// Side-file lines give name, point, two numbers and an optional circuit. Blank lines are skipped,
// and missing numbers are written as zeros.
TEST_F(Writer, SideFileRecords) {
    wvtest::WriteText(dir.File("T.amo"), "LAMP 1-002 3 4 W9\n\n   \nX 0-001\n");
    wvtest::WriteText(dir.File("T.aso"), "S 0-003 1 2 -\n");
    Header();
    const std::vector<uint8_t> image = Write();
    EXPECT_EQ(HexText(Records(image)),
              "01 02 03 04 4C 41 4D D0 "  // LAMP
              "69 02 00 00 57 B9 "        // W9
              "00 01 00 00 D8 "           // X with its numbers missing
              "00 03 01 02 D3 "           // S, its second text "-" left out
              "FF FF");
    EXPECT_TRUE(log.Has("DEBUG - 130 3 4 LAMP"));
    EXPECT_TRUE(log.Has("DEBUG -  W9"));
}

// InsertNetlist puts each new name first, so MAIN moves to position 2. The netlists at positions 1
// and 2 are logged as LBL 1 and LBL 2, and B's empty step list gives the NTO1 warning.
TEST_F(Writer, NetlistLabelsAndEmptyStepLists) {
    ctl.State().InsertNetlist("B");
    ctl.State().InsertNetlist("A");
    // Positions: 0 A, 1 B, 2 MAIN.
    ctl.State().Netlists[0].steps = {"GPB"};
    ctl.State().Netlists[2].steps = {"GPE"};
    Header();
    const std::vector<uint8_t> image = Write();
    EXPECT_EQ(HexText({image.begin() + 98, image.begin() + 98 + 12}),
              "10 00 F8 01 F8 02 18 00 00 00 FF FF");
    EXPECT_TRUE(log.Has("WARNING - No NTO1 Data Found"));
    EXPECT_TRUE(log.Has("DEBUG - LBL 1"));
    EXPECT_TRUE(log.Has("DEBUG - LBL 2"));
}

// 0xC9 already has the high bit that marks a string's end, so it is written as ? (3F) and only the
// real last character carries the mark.
TEST_F(Writer, HighCharactersCannotEndAStringEarly) {
    ctl.Tables().AddColor(
        "R\xC9"
        "D");
    Header();
    const std::vector<uint8_t> image = Write();
    EXPECT_EQ(HexText(Records(image)), "70 01 00 00 52 3F C4 FF FF");
}

// The file cannot be created, so the writer returns 2, logs the path and counts one error.
TEST_F(Writer, ProgramThatCannotBeCreatedLeavesNothing) {
    ctl.Props().ProgramPath = dir.File("no/such/folder");
    Header();
    EXPECT_EQ(CProgramWriter(ctl.Context()).WriteBinaryProgram(), 2);
    const std::string path = dir.File("no/such/folder") + "/T.bin";
    EXPECT_TRUE(log.Has("UNDEFINED TYPE - Can't open output file:  " + path));
    EXPECT_EQ(ctl.Messages().TotalErrors, 1);
}

// The folder and its content survive, and the refusal counts one error with result 2.
TEST_F(Writer, AFolderInTheProgramsPlaceIsLeftAlone) {
    ASSERT_EQ(mkdir(dir.File("T.bin").c_str(), 0777), 0);
    wvtest::WriteText(dir.File("T.bin/keep"), "x");
    Header();
    EXPECT_EQ(CProgramWriter(ctl.Context()).WriteBinaryProgram(), 2);
    const std::string path = dir.File("T.bin");
    EXPECT_TRUE(log.Has("UNDEFINED TYPE - Can't open output file:  " + path));
    EXPECT_TRUE(log.Has("UNDEFINED TYPE - '" + path +
                        "' is a folder, not a file of its own: the compile left it alone and "
                        "wrote no program. Remove or rename it, then compile again."));
    EXPECT_EQ(ctl.Messages().TotalErrors, 1);
    EXPECT_EQ(wvtest::FolderNames(dir.Path()), std::vector<std::string>{"T.bin"});
    EXPECT_EQ(wvtest::FolderNames(path), std::vector<std::string>{"keep"});
}

TEST_F(Writer, ProgramCutShortByAFullDiskLeavesNoFile) {
    Header();
    // A file size limit below the program's size makes the write itself come up short, as a
    // full disk does; the child process keeps the limit away from the other tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child ignores SIGXFSZ, so the write past 40 bytes fails with an error instead of ending
    // the process. The checks are made in the child and reported through the exit code.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int result = CProgramWriter(ctl.Context()).WriteBinaryProgram();
        const bool ok = result == 2 && log.Has("ERROR - Writing character to binary file") &&
                        ctl.Messages().TotalErrors == 1 && wvtest::FolderNames(dir.Path()).empty();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(wvtest::FileExists(dir.File("T.bin")));
}

TEST_F(Writer, WriterLogOrder) {
    Header();
    // Clears the header phase's lines so the first line seen is the writer's own.
    log.events.clear();
    Write();
    const std::vector<std::string> lines = log.Lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "DEBUG - ");
    EXPECT_EQ(lines[1], "DEBUG - ##################################");
    EXPECT_EQ(lines[2], "DEBUG - #####  Creating Binary File  #####");
    EXPECT_EQ(lines[5], "USER - ");
    EXPECT_EQ(lines[6], "USER - *** DUMPING FILE DATA:  LST ***");
    EXPECT_EQ(lines.back(), "DEBUG - //////////////////////////////////");
    EXPECT_EQ(lines[lines.size() - 2].rfind("DEBUG - Checksum = ", 0), 0u);
    EXPECT_EQ(lines[lines.size() - 4], "DEBUG -          Creating Checksum        ");
}

}  // namespace
