// Label jobs, sequence output and the sequential build through the real shared library and its
// dispatch interface, driven by wvcompc scripts as a host drives the control.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "CompilerTestUtil.h"

extern char** environ;

namespace {

const std::string kBin = VORN_BIN_DIR;
const std::string kTools = VORN_TOOLS_DIR;
const std::string kScripts = std::string(VORN_SOURCE_DIR) + "/tests/compiler/scripts/";

struct Outcome {
    int status = -1;
    std::string out;
};

// Runs a program in a folder with a private registry and a fixed clock, capturing its output.
Outcome RunIn(const std::string& folder, std::vector<std::string> args) {
    Outcome r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("WVCOMP_REGISTRY=" + folder + "/reg.ini");
    env.push_back("WVCOMP_TEST_CLOCK=2000-03-15 10:07:00");
    std::vector<char*> envp, argv;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(fds[0]);
    return r;
}

}  // namespace

TEST(SequenceScripts, LabelJobsFireTheirEventsAndWarnOnAMissingFile) {
    wvtest::ScratchDir dir;
    // The job as the label application writes it: CR LF lines, an F line, an empty line.
    std::ofstream(dir.File("job.ejf"), std::ios::binary)
        << "FONT\r\nB$M12 \\\"1\\\" $DS\r\n\r\nA1,2,3,4,5,6,7,$\\\"SN\\\"\r\n";
    const Outcome r = RunIn(dir.Path(), {kTools + "/wvcompc", kScripts + "labels.wvs"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, wvtest::ReadExpected(kScripts + "labels.expected"));
}

TEST(SequenceScripts, SequentialBuildAndAutoNetlistInTheProgram) {
    wvtest::ScratchDir dir;
    const Outcome r = RunIn(dir.Path(), {kTools + "/wvcompc", kScripts + "seqbuild.wvs"});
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
