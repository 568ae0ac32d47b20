// The shared library, wvcompc and wvbincheck, run as separate programs the way a host and the
// scripts outside the repository run them.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "CompilerTestUtil.h"
#include "FixedSystemClock.h"
#include "compiler/WVComp.h"

namespace {

// Build, tool and source folders come from compile definitions; kScripts holds the scripts and
// their expected outputs.
const std::string kBin = VORN_BIN_DIR;
const std::string kTools = VORN_TOOLS_DIR;
const std::string kScripts = std::string(VORN_SOURCE_DIR) + "/tests/compiler/scripts/";

using Result = wvtest::ProgramRun;
using wvtest::RunProgram;

// Runs one script with the given tool inside folder. The fixed-clock environment is appended to
// env so the child stamps 2000-03-15 10:07:00, which lets logs and expected files be compared
// exactly.
Result RunScript(const std::string& script, const std::string& folder,
                 const std::vector<std::string>& env = {},
                 const std::string& tool = kTools + "/wvcompc") {
    std::vector<std::string> e = env;
    for (const std::string& fixed : FixedSystemClock::ChildEnvironment("2000-03-15 10:07:00")) {
        e.push_back(fixed);
    }
    return RunProgram({tool, script}, e, folder);
}

// Each test gets its own scratch folder, and passing Registry() to a run points the tool's
// registry at a file inside it, so runs share no registration file.
class Tools : public ::testing::Test {
protected:
    // The registry of these runs: a file of the scratch folder.
    std::string Registry() const { return "WVCOMP_REGISTRY=" + dir.File("reg.ini"); }
    wvtest::ScratchDir dir;
};

// Output is compared whole against the expected file; status 0 means the script itself ran to its
// end.
TEST_F(Tools, DefaultsAndRoundTrips) {
    Result r = RunScript(kScripts + "defaults.wvs", dir.Path(), {Registry()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, wvtest::ReadExpected(kScripts + "defaults.expected"));
}

// The error script still exits 0, because the failures it provokes appear in its printed output
// and are checked through errors.expected.
TEST_F(Tools, StatusCodesAndEvents) {
    Result r = RunScript(kScripts + "errors.wvs", dir.Path(), {Registry()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, wvtest::ReadExpected(kScripts + "errors.expected"));
}

// The binary diagnostic file is compared whole, with CRLF line ends. It logs each step and
// sequence line as it is encoded (FOO among them), the optional inputs that were not found, and
// the checksum.
TEST_F(Tools, CompileWritesTheProgramAndTheDiagnosticFiles) {
    Result r = RunScript(kScripts + "compile.wvs", dir.Path(), {Registry()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, wvtest::ReadExpected(kScripts + "compile.expected"));
    EXPECT_EQ(wvtest::ReadText(dir.File("Bimg.dgn")),
              "DEBUG - \r\n"
              "DEBUG - ##################################\r\n"
              "DEBUG - #####  Creating Binary File  #####\r\n"
              "DEBUG - ##################################\r\n"
              "DEBUG - \r\n"
              "DEBUG - Reading Parameter Output Information\r\n"
              "DEBUG - GPB\r\n"
              "DEBUG - NET 0 1\r\n"
              "DEBUG - GPE\r\n"
              "DEBUG - UNKNOWN SYMBOL:  FOO\r\n"
              "DEBUG - END\r\n"
              "DEBUG - No EXT Data Found\r\n"
              "WARNING - No EXO Data Found\r\n"
              "DEBUG - Can't open SMALL.amo\r\n"
              "DEBUG - Can't open SMALL.aso\r\n"
              "DEBUG - Output Color Information\r\n"
              "DEBUG -       1:  RED\r\n"
              "DEBUG - Can't open SMALL.opr\r\n"
              "DEBUG - 130:  Hi\r\n"
              "DEBUG - //////////////////////////////////\r\n"
              "DEBUG -          Creating Checksum        \r\n"
              "DEBUG - \r\n"
              "DEBUG - Checksum = c646\r\n"
              "DEBUG - //////////////////////////////////\r\n");
    // rfind with position 0 is a prefix test: the compile log must start with the START line
    // stamped by the fixed clock and end with the matching END line.
    const std::string dgn = wvtest::ReadText(dir.File("SMALL.dgn"));
    EXPECT_EQ(dgn.rfind("DEBUG - ***** START COMPILE (03/15/2000  10:07:00) *****\r\n"
                        "STATUS - Loading Sequence Instructions Table\r\n",
                        0),
              0u);
    const std::string end = "DEBUG - ***** END COMPILE (03/15/2000  10:07:00) *****\r\n";
    ASSERT_GE(dgn.size(), end.size());
    EXPECT_EQ(dgn.substr(dgn.size() - end.size()), end);
    EXPECT_NE(dgn.find("DEBUG - PARAM 15 500 12 104 368\r\n"), std::string::npos);

    // The checker, run on the program just written, must accept it, report the same checksum as
    // the diagnostic file, and end its output with "valid".
    Result check = RunProgram({kTools + "/wvbincheck", dir.File("SMALL.bin")}, {}, "");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("label \"T1\"\n"), std::string::npos);
    EXPECT_NE(check.out.find("checksum C646 ok\n"), std::string::npos);
    EXPECT_NE(check.out.find("  007B message 79 02 00 00 \"Hi\"\n"), std::string::npos);
    EXPECT_EQ(check.out.substr(check.out.size() - 6), "valid\n");
}

// A label file holding quotes, sent through DoCLabel with the event mask cleared, must come back
// as numbered CLabelMessage event lines.
TEST_F(Tools, LabelEventsAreTranscribed) {
    wvtest::WriteText(dir.File("ONE.EJF"), "HELLO \"x\"\r\n");
    wvtest::WriteText(dir.File("label.wvs"),
                      "new\nput EventsMask 0\ncall DoCLabel 1 \"ONE.EJF\"\ndelete\n");
    Result r = RunScript(dir.File("label.wvs"), dir.Path(), {Registry()});
    EXPECT_EQ(r.status, 0);
    // One line per label message, numbered from 80, texts quoted with their escapes.
    size_t at = 0;
    int number = 80;
    // Event lines form a run at the start of the output; the 20 characters compared are the
    // prefix. Each line must carry the next number, end in a quote, and hold no carriage return.
    while (r.out.compare(at, 20, "EVENT CLabelMessage ") == 0) {
        const size_t end = r.out.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = r.out.substr(at, end - at);
        EXPECT_EQ(line.rfind("EVENT CLabelMessage " + std::to_string(number) + " \"", 0), 0u)
            << line;
        EXPECT_EQ(line.back(), '"');
        EXPECT_EQ(line.find('\r'), std::string::npos);
        ++number;
        at = end + 1;
    }
    // At least one event was read, the quotes from the file appear as the escape text given, and
    // whatever follows the last event line starts with "-> ".
    EXPECT_GT(number, 80);
    EXPECT_NE(r.out.find(R"(HELLO \\34x\\34)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(at).rfind("-> ", 0), 0u) << r.out.substr(at);
}

// An unterminated string, an unknown command and a script file that does not exist each end the
// tool with status 2.
TEST_F(Tools, ScriptErrorsStopWithStatusTwo) {
    wvtest::WriteText(dir.File("bad.wvs"), "new\nput ProgramName \"open\n");
    EXPECT_EQ(RunScript(dir.File("bad.wvs"), dir.Path(), {Registry()}).status, 2);
    wvtest::WriteText(dir.File("bad2.wvs"), "jump\n");
    EXPECT_EQ(RunScript(dir.File("bad2.wvs"), dir.Path(), {Registry()}).status, 2);
    EXPECT_EQ(RunScript(dir.File("missing.wvs"), dir.Path(), {Registry()}).status, 2);
}

// The library is loaded into this process, so its registry location has to come from setenv here
// rather than from a child's environment.
TEST_F(Tools, RegistrationRoundTrip) {
    setenv("WVCOMP_REGISTRY", dir.File("cfg/VORN-QEX/reg.ini").c_str(), 1);
    void* lib = dlopen((kBin + "/libWVComp.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto reg = reinterpret_cast<WVDllRegisterServerFn>(dlsym(lib, "DllRegisterServer"));
    auto unreg = reinterpret_cast<WVDllRegisterServerFn>(dlsym(lib, "DllUnregisterServer"));
    auto canUnload = reinterpret_cast<WVDllRegisterServerFn>(dlsym(lib, "DllCanUnloadNow"));
    ASSERT_TRUE(reg && unreg && canUnload && dlsym(lib, "DllGetClassObject"));
    // Before anything is registered, the library already reports that it can be unloaded.
    EXPECT_EQ(canUnload(), WV_S_OK);

    ASSERT_EQ(reg(), WV_S_OK);
    // InprocServer32 must hold the library's resolved path, so the expected text is built with
    // realpath rather than from kBin.
    char real[PATH_MAX];
    ASSERT_NE(realpath((kBin + "/libWVComp.so").c_str(), real), nullptr);
    const std::string ini = wvtest::ReadText(dir.File("cfg/VORN-QEX/reg.ini"));
    for (const std::string& part :
         {std::string("[TypeLib\\{2CBCDA04-F24E-11D1-BB99-444553540000}\\1.0]\n"),
          std::string("HelpString=WVComp ActiveX Control module\n"),
          std::string("[Interface\\{2CBCDA05-F24E-11D1-BB99-444553540000}]\nName=_DWVComp\n"),
          std::string("[Interface\\{2CBCDA06-F24E-11D1-BB99-444553540000}]\n"),
          std::string("[CLSID\\{2CBCDA07-F24E-11D1-BB99-444553540000}]\n"),
          std::string("InprocServer32=") + real + "\n",
          std::string("[ProgID\\WVCOMP.WVCompCtrl.1]\n"),
          std::string("CLSID={2CBCDA07-F24E-11D1-BB99-444553540000}\n"),
          std::string("[ProgID\\WVCOMP.WVCompPropPage.1]\n"),
          std::string("CLSID={2CBCDA08-F24E-11D1-BB99-444553540000}\n")}) {
        EXPECT_NE(ini.find(part), std::string::npos) << part;
    }
    // Registering twice keeps one copy of each section.
    ASSERT_EQ(reg(), WV_S_OK);
    const std::string again = wvtest::ReadText(dir.File("cfg/VORN-QEX/reg.ini"));
    EXPECT_EQ(again, ini);

    // A copy of wvcompc away from the library finds it only through the registry.
    mkdir(dir.File("elsewhere").c_str(), 0777);
    const std::string tool = dir.File("elsewhere/wvcompc");
    {
        // The tool is copied byte for byte and made executable; "get MaxErrors" printing the
        // default "= 100" with status 0 shows that the copy loaded the library.
        const std::vector<uint8_t> bytes = wvtest::ReadBytes(kTools + "/wvcompc");
        std::ofstream(tool, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        chmod(tool.c_str(), 0755);
    }
    wvtest::WriteText(dir.File("one.wvs"), "new\nget MaxErrors\n");
    const std::string env = "WVCOMP_REGISTRY=" + dir.File("cfg/VORN-QEX/reg.ini");
    Result viaRegistry = RunScript(dir.File("one.wvs"), dir.Path(), {env}, tool);
    EXPECT_EQ(viaRegistry.status, 0);
    EXPECT_EQ(viaRegistry.out, "= 100\n");

    // After unregistering, no text with the ids' common prefix is left in the file and the copied
    // tool exits with status 3. Unregistering a second time still returns success.
    ASSERT_EQ(unreg(), WV_S_OK);
    const std::string after = wvtest::ReadText(dir.File("cfg/VORN-QEX/reg.ini"));
    EXPECT_EQ(after.find("2CBCDA0"), std::string::npos) << after;
    EXPECT_EQ(RunScript(dir.File("one.wvs"), dir.Path(), {env}, tool).status, 3);
    EXPECT_EQ(unreg(), WV_S_OK);

    // A registry that cannot be written fails at the type library.
    setenv("WVCOMP_REGISTRY", "/proc/no-such-folder/reg.ini", 1);
    // Both calls report WV_SELFREG_E_TYPELIB; the variable is then cleared so later tests in this
    // process see no override.
    EXPECT_EQ(reg(), WV_SELFREG_E_TYPELIB);
    EXPECT_EQ(unreg(), WV_SELFREG_E_TYPELIB);
    unsetenv("WVCOMP_REGISTRY");
    // The library is never unloaded (no dlclose).
}

// A named pipe as the registration file is not waited on: the tool takes the library beside
// it, and the library's registration fails at its first part.
TEST_F(Tools, ARegistrationFileThatIsAPipeIsNotWaitedOn) {
    // The registry path is made a FIFO. Opening a FIFO for reading blocks until a writer appears,
    // so opening it plainly would stall until the time limit.
    const std::string pipe = dir.File("reg.ini");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    wvtest::WriteText(dir.File("one.wvs"), "new\nget MaxErrors\n");
    // The last argument is the time limit, and timedOut tells a stall apart from a failing status.
    const Result run =
        RunProgram({kTools + "/wvcompc", dir.File("one.wvs")}, {Registry()}, dir.Path(), 20000);
    EXPECT_FALSE(run.timedOut) << "wvcompc waited on the pipe";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "= 100\n");

    // Registration runs in a child process so that, if it blocks, ended reports it without holding
    // up this process. The report joins both return codes with a space.
    const vorn_test::ChildRun registration = vorn_test::RunInChild(
        [&] {
            setenv("WVCOMP_REGISTRY", pipe.c_str(), 1);
            void* lib = dlopen((kBin + "/libWVComp.so").c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!lib) return std::string("not loaded");
            auto reg = reinterpret_cast<WVDllRegisterServerFn>(dlsym(lib, "DllRegisterServer"));
            auto unreg = reinterpret_cast<WVDllRegisterServerFn>(dlsym(lib, "DllUnregisterServer"));
            return std::to_string(reg()) + " " + std::to_string(unreg());
        },
        20000);
    EXPECT_TRUE(registration.ended) << "the registration waited on the pipe";
    EXPECT_EQ(registration.report,
              std::to_string(WV_SELFREG_E_TYPELIB) + " " + std::to_string(WV_SELFREG_E_TYPELIB));
    // lstat, not stat, examines the path itself: it must still be a FIFO after both tool and
    // library have run.
    struct stat info {};
    ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A link planted at the registration file's old scratch name is never written through: the
// registration writes a new file of its own, and the link's target stays as it was.
TEST_F(Tools, RegistrationWritesThroughNoLink) {
    // symlink plants the link at reg.ini.tmp pointing to victim.txt, and ReadText on victim then
    // reads through to the file's own text.
    const std::string registry = dir.File("reg.ini");
    const std::string victim = dir.File("victim.txt");
    wvtest::WriteText(victim, "victim\n");
    ASSERT_EQ(symlink(victim.c_str(), (registry + ".tmp").c_str()), 0);
    setenv("WVCOMP_REGISTRY", registry.c_str(), 1);
    void* lib = dlopen((kBin + "/libWVComp.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto reg = reinterpret_cast<WVDllRegisterServerFn>(dlsym(lib, "DllRegisterServer"));
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg(), WV_S_OK);
    unsetenv("WVCOMP_REGISTRY");
    EXPECT_EQ(wvtest::ReadText(victim), "victim\n");
    EXPECT_NE(wvtest::ReadText(registry).find("[ProgID\\WVCOMP.WVCompCtrl.1]\n"),
              std::string::npos);
}

// A small program is assembled from hex bytes, with sets adding sixteen copies of one four-byte
// group; the checker must accept it and print its checksum, date and time.
TEST_F(Tools, BinCheckRejectsDamagedPrograms) {
    std::string sets;
    for (int i = 0; i < 16; ++i) sets += "03 64 5C 1A ";
    const std::vector<uint8_t> good = wvtest::Hex(
        "54 B1 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 02 00 32 79 94 00 EA 9C B0 00 00 00 00 00 00" +
        sets +
        "10 00 88 00 88 01 18 00 00 00 FF FF FC 00 00 00 FF FF"
        "70 01 00 00 52 45 C4 FF FF");
    auto check = [&](const std::vector<uint8_t>& bytes) {
        std::ofstream(dir.File("p.bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return RunProgram({kTools + "/wvbincheck", dir.File("p.bin")}, {}, "");
    };
    Result ok = check(good);
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_NE(ok.out.find("checksum 9CB0 ok\n"), std::string::npos);
    EXPECT_NE(ok.out.find("date 3/15/2000\ntime 10:07\n"), std::string::npos);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    // Each case damages a fresh copy of the good bytes: one bit of byte 27 flipped, one byte
    // appended, the last two bytes dropped, only the first 60 bytes kept, or byte 33 overwritten.
    // For "no closing word" and "point flag" only the "invalid: " prefix is required.
    std::vector<uint8_t> b = good;
    b[27] ^= 1;
    cases.push_back({"checksum", b, "invalid: checksum mismatch"});
    b = good;
    b.push_back(0);
    cases.push_back({"trailing byte", b, "invalid: data after the closing FFFF"});
    b = std::vector<uint8_t>(good.begin(), good.end() - 2);
    cases.push_back({"no closing word", b, "invalid: "});
    b = std::vector<uint8_t>(good.begin(), good.begin() + 60);
    cases.push_back({"short", b, "invalid: file too short for a program"});
    b = good;
    b[33] = 0xFF;
    cases.push_back({"point flag", b, "invalid: "});
    // A rejected program gives status 1 with its reason in the output, while a file that does not
    // exist gives status 2.
    for (const Case& c : cases) {
        Result r = check(c.bytes);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.what << "\n" << r.out;
    }
    EXPECT_EQ(RunProgram({kTools + "/wvbincheck", dir.File("none.bin")}, {}, "").status, 2);
}

}  // namespace
