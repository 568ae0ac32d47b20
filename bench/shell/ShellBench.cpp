// UpdateControls runs after every change: its cost with the limit document open (MAIN plus 20
// variants, thousands of rows per table) in the real main window.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/CProgramSession.h"
#include "common/BenchMain.h"
#include "common/LimitDocument.h"
#include "document/modDocumentReader.h"
#include "document/modOpenClose.h"
#include "model/FormFactories.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/FileDialogs.h"
#include "platform/SettingsStore.h"
#include "shell/MainDocumentCommands.h"
#include "shell/frmMDImain.h"

namespace {

void BM_UpdateControls(benchmark::State& state) {
    QTemporaryDir dir;
    SettingsStore::SetFolder(dir.path());
    CProgramSession session;
    QString path = limit_document::WriteFile(dir.path());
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

void ProcessEventsUntilIdle() {
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::sendPostedEvents();
        if (!QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) break;
    }
}

// File > Open of the limit document in the real main window, until the event loop is idle; the
// close between the rounds is not timed.
void BM_OpenLimitDocumentInMainWindow(benchmark::State& state) {
    QTemporaryDir dir;
    SettingsStore::SetFolder(dir.path());
    CProgramSession session;
    const QString path = limit_document::WriteFile(dir.path());
    ScriptedFileDialogs dialogs;
    FileDialogs::Install(&dialogs);
    frmMDImain& window = session.MainWindow();
    ProcessEventsUntilIdle();
    for (auto _ : state) {
        dialogs.ExpectOpen(path);
        window.Documents().mnuOpen_Click();
        ProcessEventsUntilIdle();
        state.PauseTiming();
        if (!State().DocumentOpen || State().Netlists().Count() != 21) {
            state.SkipWithError("the limit document did not open");
            break;
        }
        CloseDocument();
        ProcessEventsUntilIdle();
        state.ResumeTiming();
    }
    FileDialogs::Install(nullptr);
}
BENCHMARK(BM_OpenLimitDocumentInMainWindow)->Unit(benchmark::kMillisecond);

// The same document read into the model with windowless tables: what the window open is
// measured against.
void BM_OpenLimitDocumentHeadless(benchmark::State& state) {
    QTemporaryDir dir;
    SettingsStore::SetFolder(dir.path());
    limit_document::TimeHeadlessReads(state, limit_document::WriteFile(dir.path()));
}
BENCHMARK(BM_OpenLimitDocumentHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
