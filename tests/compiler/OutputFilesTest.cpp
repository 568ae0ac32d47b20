// What the compile finds in the places of its files, through the shared library as a host drives
// it: a link is never written through, a pipe never waited on, and only a regular file is
// replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "FixedSystemClock.h"

namespace {

// Both paths come from build-time macros: the wvcompc tool in the tools folder and the compile
// script under the source tree.
const std::string kTools = VORN_TOOLS_DIR;
const std::string kScript = std::string(VORN_SOURCE_DIR) + "/tests/compiler/scripts/compile.wvs";
// Far beyond the compile's own time: only a compile that waits reaches it.
constexpr int kDeadlineMs = 20000;

// Formats one event line as it appears in the tool's output, e.g. Event(2, 3, "X") gives EVENT
// StatusMessage 2 3 "X" and a newline.
std::string Event(int type, int level, const std::string& text) {
    return "EVENT StatusMessage " + std::to_string(type) + " " + std::to_string(level) + " \"" +
           text + "\"\n";
}

// The shared explanation for a refused output name; kind says what stands there ("a symbolic
// link", "a named pipe", "a folder") and what says which output was given up.
std::string InTheWay(const std::string& name, const char* kind, const char* what) {
    return "'" + name + "' is " + kind + ", not a file of its own: the compile left it alone and " +
           "wrote " + what + ". Remove or rename it, then compile again.";
}

// The events of a diagnostic file the compile leaves alone: an error, so no program either.
std::string ListingRefused(const std::string& name, const char* kind) {
    // Type 3, level 1: first the failed open of the named file, then the explanation ending in "no
    // diagnostic file".
    return Event(3, 1, "ERROR - Could not open file:  '" + name + "'") +
           Event(3, 1, "ERROR - " + InTheWay(name, kind, "no diagnostic file"));
}

// The events of a program file the compile leaves alone.
std::string ProgramRefused(const char* kind) {
    // Type 4, level 3, and always SMALL.bin, since the program is the only output these cases
    // refuse this way.
    return Event(4, 3, "UNDEFINED TYPE - Can't open output file:  SMALL.bin") +
           Event(4, 3, "UNDEFINED TYPE - " + InTheWay("SMALL.bin", kind, "no program"));
}

// lstat, not stat, so a symbolic link counts as not regular even when its target is a regular
// file.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Each case plants one thing under an output or side-file name, runs the real tool and checks four
// things: the closing events and counts, that the user's file is untouched, that any program
// written passes BinCheck, and that no stray names are left.
TEST(OutputFiles, OnlyARegularFileIsReplacedAndNothingWaits) {
    const std::string precious = "a file of the user's own\n";
    const struct {
        const char* what;
        const char* name;  // what is put in the compile's folder under this name
        // Gets the planted path and the victim's path; only the link cases use the victim, as the
        // link's target.
        std::function<void(const std::string& path, const std::string& victim)> plant;
        std::string events;    // the events between the last Add call and DoCompile's result
        const char* result;    // DoCompile's
        const char* warnings;  // TotalWarnings
        bool programWritten;   // and with it, no error
    } cases[] = {
        {"a link at the program", "SMALL.bin",
         [](auto& path, auto& victim) { ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0); },
         ProgramRefused("a symbolic link"), "2", "0", false},
        {"a link at the listing", "SMALL.dgn",
         [](auto& path, auto& victim) { ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0); },
         ListingRefused("SMALL.dgn", "a symbolic link"), "2", "0", false},
        {"a link at the writer's log", "Bimg.dgn",
         [](auto& path, auto& victim) { ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0); },
         ListingRefused("Bimg.dgn", "a symbolic link"), "2", "0", false},
        {"a link at the old scratch name", "SMALL.bin.part",
         [](auto& path, auto& victim) { ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0); }, "",
         "0", "1", true},
        {"a hard link at the program", "SMALL.bin",
         [](auto& path, auto& victim) { ASSERT_EQ(link(victim.c_str(), path.c_str()), 0); }, "",
         "0", "1", true},
        {"a hard link at the listing", "SMALL.dgn",
         [](auto& path, auto& victim) { ASSERT_EQ(link(victim.c_str(), path.c_str()), 0); }, "",
         "0", "1", true},
        {"a pipe at the program", "SMALL.bin",
         [](auto& path, auto&) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); },
         ProgramRefused("a named pipe"), "2", "0", false},
        {"a pipe at the listing", "SMALL.dgn",
         [](auto& path, auto&) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); },
         ListingRefused("SMALL.dgn", "a named pipe"), "2", "0", false},
        {"a pipe at the writer's log", "Bimg.dgn",
         [](auto& path, auto&) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); },
         ListingRefused("Bimg.dgn", "a named pipe"), "2", "0", false},
        {"a pipe at the old scratch name", "SMALL.bin.part",
         [](auto& path, auto&) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); }, "", "0", "1", true},
        {"a pipe at a side file the program reads", "SMALL.amo",
         [](auto& path, auto&) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); }, "", "0", "1", true},
        {"a pipe at the file the program looks for", "SMALL.opr",
         [](auto& path, auto&) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); }, "", "0", "1", true},
        {"a folder at the program", "SMALL.bin",
         [](auto& path, auto&) { ASSERT_EQ(mkdir(path.c_str(), 0777), 0); },
         ProgramRefused("a folder"), "2", "0", false},
        {"an earlier program", "SMALL.bin",
         [](auto& path, auto&) { wvtest::WriteText(path, "old program"); }, "", "0", "1", true},
    };
    // A case with empty events and result "0" expects a normal compile: the hard links and an
    // earlier program are replaced, and the old scratch name, the side file and the looked-for
    // file are passed by without blocking.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scratch folder per case, so nothing planted by one case is seen by the next.
        wvtest::ScratchDir dir;
        const std::string folder = dir.File("job");
        ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
        // The victim lies outside the job folder, so only a link can reach it and the folder
        // listing below never sees it.
        const std::string victim = dir.File("precious.txt");
        wvtest::WriteText(victim, precious);
        const std::string planted = folder + "/" + c.name;
        c.plant(planted, victim);

        // Fixes the clock the child sees and points WVCOMP_REGISTRY at a file inside the scratch
        // folder.
        std::vector<std::string> env = FixedSystemClock::ChildEnvironment("2000-03-15 10:07:00");
        env.push_back("WVCOMP_REGISTRY=" + dir.File("reg.ini"));
        // The job folder is the working directory; if an open on a pipe blocked, the deadline
        // would expire and timedOut would be set.
        const wvtest::ProgramRun r =
            wvtest::RunProgram({kTools + "/wvcompc", kScript}, env, folder, kDeadlineMs);
        ASSERT_FALSE(r.timedOut) << "the compile waited on what it found";
        EXPECT_EQ(r.status, 0) << r.out;
        // Example for a pipe at the program: ProgramRefused events, then "-> 2", "= 0" warnings
        // and "= 1" error. A written program instead adds the EXO warning, gives "= 1" warning and
        // "= 0" errors.
        const std::string tail =
            c.events +
            (c.programWritten ? Event(2, 3, "WARNING - No EXO Data Found") : std::string()) +
            "-> " + c.result + "\n= " + c.warnings + "\n= " + (c.programWritten ? "0" : "1") + "\n";
        // "-> 0" is the result of the script's last Add call, so the match anchors the tail right
        // after it.
        EXPECT_NE(r.out.find("-> 0\n" + tail), std::string::npos) << r.out;

        // Holds even where a symbolic or hard link to the victim stood at an output name: the
        // compile never wrote through it.
        EXPECT_EQ(wvtest::ReadText(victim), precious);
        const std::string program = folder + "/SMALL.bin";
        if (c.programWritten) {
            EXPECT_TRUE(IsRegularFile(program));
            const wvtest::ProgramRun check = wvtest::BinCheck(program);
            EXPECT_EQ(check.status, 0) << check.out;
        }
        // Nothing of the compile's is left beside its files.
        for (const std::string& name : wvtest::FolderNames(folder)) {
            // Only the planted name and the three outputs may remain, so a scratch file such as
            // SMALL.bin.part left by the compile fails here unless it was the plant.
            EXPECT_TRUE(name == c.name || name == "SMALL.bin" || name == "SMALL.dgn" ||
                        name == "Bimg.dgn")
                << name;
        }
    }
}

}  // namespace
