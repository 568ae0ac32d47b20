// UpdateControls runs after every change: its cost with the limit document open (MAIN plus 20
// variants, thousands of rows per table) in the real main window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/CProgramSession.h"
#include "common/LimitDocument.h"
#include "document/modOpenClose.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/SettingsStore.h"
#include "shell/frmMDImain.h"

namespace {

void BM_UpdateControls(benchmark::State& state) {
    QTemporaryDir dir;
    SettingsStore::SetFolder(dir.path());
    CProgramSession session;
    QString path = dir.path() + QStringLiteral("/large.qvf");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(limit_document::LargeFile());
    }
    // A compiled program beside it: UpdateControls looks for it on every call.
    QFile(dir.path() + QStringLiteral("/large.bin")).open(QIODevice::WriteOnly);
    OpenDocument(path, false);
    SetModified(true);
    if (!State().DocumentOpen || State().Netlists().Count() != 21) {
        state.SkipWithError("the limit document did not open");
        return;
    }
    frmMDImain& window = session.MainWindow();
    for (auto _ : state) window.UpdateControls();
    CloseDocument();
}
BENCHMARK(BM_UpdateControls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("VORN_PROGRAM_DIR", VORN_BIN_DIR, 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
