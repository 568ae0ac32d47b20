// A whole compile run at the limits: MAIN and ten netlists of 2048 points, with and without
// the sequential build. Counters: the run's warnings, errors and events, and the peak resident
// memory of the process so far.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CompilerWorkload.h"

namespace {

std::string BenchFolder() {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vorn-compiler-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

void BM_FullCompile(benchmark::State& state) {
    CompilerWorkload work;
    work.sequentialBuild = state.range(0) != 0;
    work.folder = BenchFolder();
    work.PrepareFolder();
    CompilerWorkload::Result result;
    for (auto _ : state) {
        result = work.Run();
        benchmark::DoNotOptimize(result);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["result"] = result.compileResult;
    state.counters["errors"] = static_cast<double>(result.errors);
    state.counters["warnings"] = static_cast<double>(result.warnings);
    state.counters["events"] = static_cast<double>(result.events);
    state.counters["circuits"] = static_cast<double>(result.circuitsRead);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::error_code ec;
    std::filesystem::remove_all(work.folder, ec);
}

BENCHMARK(BM_FullCompile)->Arg(0)->Arg(1)->ArgName("seqbuild")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
