// Diagnostic file 1 keeps every reported line however the program ends. Each case runs a compile
// in a child process that ends in the middle of it; the child tells the parent each line through
// a pipe as the status event reports it, and the parent then finds those lines in file 1.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "compiler/CWVCompCtrl.h"
#include "compiler/WVComp.h"

using namespace wvcomp;

namespace {

enum class Ending {
    Abort,
    CrashSignal,
    Terminate,
    Exit,
    HostTermHandler,
    HostTermHandlerLater,
    Killed
};

std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size()) {
        lines.push_back(text.substr(from, at - from));
    }
    if (from < text.size()) lines.push_back("PARTIAL:" + text.substr(from));
    return lines;
}

// The child: a compile whose status event ends the program at line `endAt`.
[[noreturn]] void Child(int pipe, const std::string& folder, Ending ending, int endAt) {
    if (ending == Ending::HostTermHandlerLater) {
        // An earlier compile of this process put the library's handlers in place; the host's
        // handler comes after them.
        CWVCompCtrl earlier;
        earlier.Props().ProgramPath = folder;
        earlier.Props().ProgramName = "EARLIER";
        earlier.Reset();
    }
    if (ending == Ending::HostTermHandler || ending == Ending::HostTermHandlerLater) {
        struct sigaction host {};
        host.sa_handler = [](int) { _exit(7); };
        sigemptyset(&host.sa_mask);
        sigaction(SIGTERM, &host, nullptr);
    }
    auto* ctl = new CWVCompCtrl;  // never deleted: nothing may close the file but the ending
    ctl->Props().ProgramPath = folder;
    ctl->Props().ProgramName = "JOB";
    int count = 0;
    ctl->SetStatusHandler([&](int16_t, int16_t, const std::string& line) {
        const std::string out = line + "\n";
        if (write(pipe, out.data(), out.size()) != ssize_t(out.size())) _exit(100);
        if (++count < endAt) return;
        switch (ending) {
            case Ending::Abort:
                std::abort();
            case Ending::CrashSignal:
                raise(SIGSEGV);
                break;
            case Ending::Terminate:
                std::terminate();
            case Ending::Exit:
                std::exit(3);
            case Ending::HostTermHandler:
            case Ending::HostTermHandlerLater:
                raise(SIGTERM);
                break;
            case Ending::Killed:
                kill(getpid(), SIGKILL);
                break;
        }
        _exit(101);
    });
    ctl->Reset();
    CCompileTables& t = ctl->Tables();
    t.AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
    t.AddSequence("END", "");
    for (int i = 0; i < 16; ++i) t.AddParameter(5.0f, 3.68f, 1.04f, 0.12f);
    t.AddColor("RED");
    ctl->ResetNetList();
    t.AddCode("GPB", "");
    t.AddCode("NET", "0-000 0-001");
    t.AddCode("GPE", "");
    ctl->DoCompile();
    _exit(102);  // the compile ended before the line the case stops at
}

// Runs a compile in a child that ends as `ending` at line 40, well into the compile and far from
// where a file would be closed; the lines it reported, and its wait status.
std::string RunEndingChild(const std::string& folder, Ending ending, int* status) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Child(fds[1], folder, ending, 40);
    }
    close(fds[1]);
    std::string reported;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) reported.append(buffer, n);
    close(fds[0]);
    *status = -1;
    if (child > 0) waitpid(child, status, 0);
    return reported;
}

TEST(DiagnosticFile1, EveryLineReportedBeforeTheProgramEndsIsInTheFile) {
    struct Case {
        const char* what;
        Ending ending;
        bool bySignal;
        int code;  // the signal, or the exit status
    };
    const Case cases[] = {
        {"abort", Ending::Abort, true, SIGABRT},
        {"crash signal", Ending::CrashSignal, true, SIGSEGV},
        {"std::terminate", Ending::Terminate, true, SIGABRT},
        {"exit", Ending::Exit, false, 3},
        {"the host's own SIGTERM handler", Ending::HostTermHandler, false, 7},
        {"the host's SIGTERM handler set after an earlier compile", Ending::HostTermHandlerLater,
         false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wvtest::ScratchDir dir;
        int status = 0;
        const std::string reported = RunEndingChild(dir.Path(), c.ending, &status);
        ASSERT_NE(status, -1);
        if (c.bySignal) {
            // AddressSanitizer may report a crash signal and exit on its own instead.
            EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == c.code) ||
                        (c.code == SIGSEGV && WIFEXITED(status) && WEXITSTATUS(status) != 0))
                << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), c.code);
        }
        std::vector<std::string> lines = SplitLines(reported, "\n");
        ASSERT_EQ(lines.size(), 40u);
        // The last line ended the program inside its event, before it could be written.
        lines.pop_back();
        EXPECT_EQ(SplitLines(wvtest::ReadText(dir.File("JOB.dgn")), "\r\n"), lines);
    }
}

// A compile killed outright (kill -9), which no handler sees, never leaves a file cut short under
// the diagnostic files' names: the files of the compile before stay as they were, and what the
// killed one wrote stays hidden, named after each file, for the next open or save of a document
// in the folder to remove.
TEST(DiagnosticFile1, ACompileKilledOutrightLeavesTheEarlierFilesAsTheyWere) {
    wvtest::ScratchDir dir;
    dir.Write("JOB.dgn", "the compile before\r\n");
    int status = 0;
    RunEndingChild(dir.Path(), Ending::Killed, &status);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(wvtest::ReadText(dir.File("JOB.dgn")), "the compile before\r\n");
    EXPECT_FALSE(wvtest::FileExists(dir.File("Bimg.dgn")));
    std::vector<std::string> hidden;
    if (DIR* d = opendir(dir.Path().c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.rfind(".vorn-", 0) == 0) hidden.push_back(name.substr(name.rfind('-') + 1));
        }
        closedir(d);
    }
    std::sort(hidden.begin(), hidden.end());
    EXPECT_EQ(hidden, (std::vector<std::string>{"Bimg.dgn", "JOB.dgn"}));
}

// Unloading the library puts back the handlers that were there before it.
TEST(DiagnosticFile1, UnloadingTheLibraryRestoresTheHostsHandlers) {
    // The parent's: the child ends with _exit, which runs no destructor.
    wvtest::ScratchDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct sigaction host {};
        host.sa_handler = [](int) {};
        sigemptyset(&host.sa_mask);
        sigaction(SIGTERM, &host, nullptr);
        const std::terminate_handler terminate = std::get_terminate();
        void* lib = dlopen(VORN_BIN_DIR "/libWVComp.so", RTLD_NOW | RTLD_LOCAL);
        if (!lib) _exit(10);
        auto get = reinterpret_cast<WVResult (*)(const WVGuid*, const WVGuid*, void**)>(
            dlsym(lib, "DllGetClassObject"));
        const WVGuid clsid = WVCOMP_CLSID_CONTROL_INIT;
        const WVGuid factoryId = WV_IID_CLASSFACTORY_INIT;
        const WVGuid dispatchId = WVCOMP_IID_DISPATCH_INIT;
        WVClassFactory* factory = nullptr;
        WVDispatch* d = nullptr;
        if (!get || get(&clsid, &factoryId, reinterpret_cast<void**>(&factory)) != WV_S_OK ||
            factory->vtbl->CreateInstance(factory, nullptr, &dispatchId,
                                          reinterpret_cast<void**>(&d)) != WV_S_OK) {
            _exit(11);
        }
        WVValue path{};
        path.type = WV_STR;
        path.str = const_cast<char*>(dir.Path().c_str());
        d->vtbl->Invoke(d, WVCOMP_DISPID_ProgramPath, WV_DISPATCH_PROPERTYPUT, &path, 1, nullptr);
        // Reset opens file 1: the library's handlers are in place from here.
        d->vtbl->Invoke(d, WVCOMP_DISPID_Reset, WV_DISPATCH_METHOD, nullptr, 0, nullptr);
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        if (during.sa_handler == host.sa_handler) _exit(12);
        d->vtbl->Release(d);
        factory->vtbl->Release(factory);
        dlclose(lib);
        if (dlopen(VORN_BIN_DIR "/libWVComp.so", RTLD_NOW | RTLD_NOLOAD)) _exit(13);  // kept
        struct sigaction after {};
        sigaction(SIGTERM, nullptr, &after);
        if (after.sa_handler != host.sa_handler) _exit(14);
        if (std::get_terminate() != terminate) _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
