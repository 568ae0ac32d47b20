// Compiles at the 16-bit limits, timed: a daisy chain through 16000 cavities (compiled in normal
// mode, refused by the sequential build) and a Pins table at its 32767 rows. The stress tests
// check that these finish or refuse cleanly; here is how long they take.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CompileLimits.h"

namespace {

class Folder {
public:
    Folder()
        : path_(std::filesystem::temp_directory_path() /
                ("vorn-limits-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Each iteration: a new control, its tables filled by `fill`, one compile of MAIN.
template <class Fill>
void CompileEach(benchmark::State& state, bool sequential, Fill fill) {
    Folder folder;
    int32_t result = 0;
    for (auto _ : state) {
        wvcomp::CWVCompCtrl ctrl;
        wvlimits::Prepare(ctrl, folder.Path());
        ctrl.SetSequentialBuild(sequential ? 1 : 0);
        fill(ctrl);
        result = ctrl.DoCompile();
    }
    state.counters["result"] = result;
}

void BM_DaisyChainOf16000Cavities(benchmark::State& state) {
    CompileEach(state, state.range(0) != 0,
                [](wvcomp::CWVCompCtrl& ctrl) { wvlimits::DaisyChain(ctrl, 16000); });
}
BENCHMARK(BM_DaisyChainOf16000Cavities)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("seqbuild")
    ->Unit(benchmark::kMillisecond);

void BM_PinsTableAtItsLimit(benchmark::State& state) {
    CompileEach(state, true, [](wvcomp::CWVCompCtrl& ctrl) {
        wvlimits::Cavities(ctrl, 2048);
        for (int k = 0; k < 32767; ++k) {
            ctrl.Tables().AddEndpoint(wvlimits::Block(k % 2048), wvlimits::Pin(k % 2048),
                                      wvlimits::Text("P", k / 2));
        }
    });
}
BENCHMARK(BM_PinsTableAtItsLimit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
