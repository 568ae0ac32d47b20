// UpdateControls runs after every change: its cost with the limit document open (MAIN plus 20
// variants, thousands of rows per table) in the real main window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/CProgramSession.h"
#include "common/BenchMain.h"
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

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
