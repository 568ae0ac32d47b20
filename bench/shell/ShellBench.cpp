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

QString WriteLimitDocument(const QString& folder) {
    const QString path = folder + QStringLiteral("/large.qvf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(limit_document::LargeFile());
    return path;
}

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
    const QString path = WriteLimitDocument(dir.path());
    ScriptedFileDialogs dialogs;
    FileDialogs::SetCurrent(&dialogs);
    frmMDImain& window = session.MainWindow();
    ProcessEventsUntilIdle();
    for (auto _ : state) {
        dialogs.ExpectOpen(path);
        window.mnuOpen_Click();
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
    FileDialogs::SetCurrent(nullptr);
}
BENCHMARK(BM_OpenLimitDocumentInMainWindow)->Unit(benchmark::kMillisecond);

// The same document read into the model with windowless tables: what the window open is
// measured against.
void BM_OpenLimitDocumentHeadless(benchmark::State& state) {
    QTemporaryDir dir;
    SettingsStore::SetFolder(dir.path());
    const QString path = WriteLimitDocument(dir.path());
    for (auto _ : state) {
        state.PauseTiming();
        ResetSharedState();
        FormFactories::UseHeadlessForms();  // the factories go with the state
        state.ResumeTiming();
        if (ReadDocument(path) != 6) state.SkipWithError("read failed");
    }
    ResetSharedState();
    FormFactories::ClearFactories();
}
BENCHMARK(BM_OpenLimitDocumentHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
