#pragma once

// The main of the benchmarks over the program's windows: offscreen, a private home and settings
// folder, the build's program folder, and a prompter that answers any box at once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/ScriptedPrompter.h"

inline int RunWindowBenchmarks(int argc, char** argv) {
    QTemporaryDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("VORN_PROGRAM_DIR", VORN_BIN_DIR, 0);
    QApplication app(argc, argv);
    ScriptedPrompter prompter;  // no box may wait for a person
    Prompter::SetCurrent(&prompter);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Prompter::SetCurrent(nullptr);
    return 0;
}
