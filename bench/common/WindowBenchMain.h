#pragma once

// The main of the benchmarks over the program's windows: offscreen, in a QApplication, with a
// private home and settings folder and a prompter that answers any box at once.
#include <QApplication>
#include <QMdiArea>
#include <optional>

#include "BenchMain.h"
#include "MdiAreaHost.h"

// The benchmarks over the program's windows. With `mdiArea` the table windows open as children of
// one MDI area of that size, as in the program; `after` runs once the benchmarks are done, while
// the application still stands.
inline int RunWindowBenchmarks(int argc, char** argv, std::optional<QSize> mdiArea = std::nullopt,
                               const std::function<void()>& after = {}) {
    QTemporaryDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    // Qt makes one below the temporary folder when none is set, and leaves it there.
    setenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit().constData(), 1);
    bench_main::UseProgramFolder();
    QApplication app(argc, argv);
    SessionServices services;
    ScriptedPrompter prompter;  // no box may wait for a person
    const ScopedPrompter installed(&prompter);
    std::optional<QMdiArea> area;
    std::optional<MdiAreaHost> host;
    if (mdiArea) {
        area.emplace();
        area->resize(*mdiArea);
        area->show();
        host.emplace(&*area);
    }
    int result = 0;
    result = bench_main::Run(argc, argv);
    if (after) after();
    DropDocument();  // the document's windows go while the MDI area stands
    host.reset();
    return result;
}
