#pragma once

// The one main of the benchmark programs. Every program sees the build's program folder (the
// support files) and opens its own session for the run, whose end the open document does not
// outlive (the shell's, or the program's own with no shell); one over the core runs in a
// QCoreApplication, one over the program's windows offscreen in a QApplication (WindowBenchMain.h).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

#include "ScriptedPrompter.h"
#include "TestSessionDocument.h"
#include "model/Document.h"
#include "platform/SessionServices.h"

namespace bench_main {

// Google Benchmark's own steps: its flags, then the benchmarks the command line names.
inline int Run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline void UseProgramFolder() { setenv("VORN_PROGRAM_DIR", VORN_BIN_DIR, 0); }

// A runtime folder of the run's own, for the document locks: Qt makes one below the temporary
// folder when none is set, and leaves it there.
class RuntimeFolder {
public:
    RuntimeFolder() { setenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit().constData(), 1); }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    QTemporaryDir dir_;
};

}  // namespace bench_main

// The benchmarks over the core (model, documents, compiler). `after` runs once they are done,
// while the application and the run's session still stand.
inline int RunCoreBenchmarks(int argc, char** argv, const std::function<void()>& after = {}) {
    bench_main::UseProgramFolder();
    const bench_main::RuntimeFolder runtime;
    QCoreApplication app(argc, argv);
    SessionServices services;
    const int result = bench_main::Run(argc, argv);
    if (after) after();
    return result;
}
