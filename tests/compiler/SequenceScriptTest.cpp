// Label jobs, sequence output and the sequential build through the real shared library and its
// dispatch interface, driven by wvcompc scripts as a host drives the control.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "FixedSystemClock.h"

namespace {

const std::string kBin = VORN_BIN_DIR;
const std::string kTools = VORN_TOOLS_DIR;
const std::string kScripts = std::string(VORN_SOURCE_DIR) + "/tests/compiler/scripts/";

// Runs a program in a folder with a private registry and a fixed clock, capturing its output.
wvtest::ProgramRun RunIn(const std::string& folder, const std::vector<std::string>& args) {
    std::vector<std::string> env = FixedSystemClock::ChildEnvironment("2000-03-15 10:07:00");
    env.push_back("WVCOMP_REGISTRY=" + folder + "/reg.ini");
    return wvtest::RunProgram(args, env, folder);
}

}  // namespace

TEST(SequenceScripts, LabelJobsFireTheirEventsAndWarnOnAMissingFile) {
    wvtest::ScratchDir dir;
    // The job as the label application writes it: CR LF lines, an F line, an empty line.
    std::ofstream(dir.File("job.ejf"), std::ios::binary)
        << "FONT\r\nB$M12 \\\"1\\\" $DS\r\n\r\nA1,2,3,4,5,6,7,$\\\"SN\\\"\r\n";
    const wvtest::ProgramRun r = RunIn(dir.Path(), {kTools + "/wvcompc", kScripts + "labels.wvs"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, wvtest::ReadExpected(kScripts + "labels.expected"));
}

TEST(SequenceScripts, SequentialBuildAndAutoNetlistInTheProgram) {
    wvtest::ScratchDir dir;
    const wvtest::ProgramRun r =
        RunIn(dir.Path(), {kTools + "/wvcompc", kScripts + "seqbuild.wvs"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, wvtest::ReadExpected(kScripts + "seqbuild.expected"));
    EXPECT_EQ(RunIn(dir.Path(), {kTools + "/wvbincheck", dir.File("SEQB.bin")}).status, 0);

    // From offset 98: NET1's steps first (moved there by AUTO, no LBL word), MAIN second with
    // LBL 1 and no steps, the end mark; then the sequence AUTO, TEST 1 (MAIN), TEST 0 (NET1),
    // GOTO 2, GOTO 5 (renumbered around the macro's lines), END, the end mark.
    const std::vector<uint16_t> words = {0x1000, 0x3801, 0xC001, 0xC002, 0xC013, 0x3802,
                                         0x1800, 0xF801, 0x0000, 0xFFFF, 0xFC0D, 0x3C01,
                                         0x3C00, 0x0402, 0x0405, 0xFC00, 0x0000, 0xFFFF};
    const std::string program = wvtest::ReadText(dir.File("SEQB.bin"));
    ASSERT_GE(program.size(), 98 + 2 * words.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
        const auto hi = static_cast<uint8_t>(program[98 + 2 * k]);
        const auto lo = static_cast<uint8_t>(program[99 + 2 * k]);
        EXPECT_EQ((hi << 8) | lo, words[k]) << "word " << k;
    }
}
