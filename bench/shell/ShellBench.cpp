// The shell with the limit document (MAIN plus 20 variants, thousands of rows per table): the
// cost of UpdateControls, which runs after every change, in the real main window; File > Open in
// the main window, read headless, and again through the session's keeper with the document open;
// View All until the next key is answered; and the program's exit.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "DocumentTestAccess.h"
#include "ProgramMainWindow.h"
#include "ScriptedFileDialogs.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "common/LimitDocument.h"
#include "common/WindowBenchMain.h"
#include "document/modDocumentReader.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/FileDialogs.h"
#include "platform/SettingsStore.h"
#include "shell/MainDocumentCommands.h"
#include "shell/SessionDocument.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmMDImain.h"

namespace {

void BM_UpdateControls(benchmark::State& state) {
    QTemporaryDir dir;
    const TestSettingsLocation settings(dir.path());
    CProgramSession session;
    QString path = limit_document::WriteFile(dir.path());
    // A compiled program beside it: UpdateControls looks at it on every call.
    const QString program = dir.path() + QStringLiteral("/large.bin");
    QFile(program).open(QIODevice::WriteOnly);
    SessionDocumentKeeper::Open(SystemPath(path), false);
    if (OpenState()) State().KnowProgram(KnownProgram(SystemPath(program), QByteArray()));
    State().SetModified(true);
    if (!OpenState() || State().Netlists().Count() != 21) {
        state.SkipWithError("the limit document did not open");
        return;
    }
    frmMDImain& window = ProgramMainWindow();
    for (auto _ : state) window.UpdateControls();
    SessionDocumentKeeper::Close();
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
    const TestSettingsLocation settings(dir.path());
    CProgramSession session;
    const QString path = limit_document::WriteFile(dir.path());
    ScriptedFileDialogs dialogs;
    FileDialogs::Install(&dialogs);
    frmMDImain& window = ProgramMainWindow();
    ProcessEventsUntilIdle();
    for (auto _ : state) {
        dialogs.ExpectOpen(path);
        window.Documents().mnuOpen_Click();
        ProcessEventsUntilIdle();
        state.PauseTiming();
        if (!OpenState() || State().Netlists().Count() != 21) {
            state.SkipWithError("the limit document did not open");
            break;
        }
        SessionDocumentKeeper::Close();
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
    const TestSettingsLocation settings(dir.path());
    limit_document::TimeHeadlessReads(state, limit_document::WriteFile(dir.path()));
}
BENCHMARK(BM_OpenLimitDocumentHeadless)->Unit(benchmark::kMillisecond);

// File > Open of the limit document while it is open, in the same process, through the session's
// keeper with no window: the open document is closed and read again.
void BM_ReopenDocument(benchmark::State& state) {
    QTemporaryDir dir;
    QString path = limit_document::WriteFile(dir.path());
    DocumentTestAccess::OpenEmpty();
    SessionDocumentKeeper::Open(SystemPath(path), false);
    for (auto _ : state) {
        SessionDocumentKeeper::Open(SystemPath(path), false);
        if (!OpenState()) state.SkipWithError("open failed");
    }
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_ReopenDocument)->Unit(benchmark::kMillisecond);

// Sees a key reach the widget it was sent to: the moment the program answers it.
class KeyAnswered final : public QObject {
public:
    explicit KeyAnswered(int key) : key_(key) { qApp->installEventFilter(this); }
    ~KeyAnswered() override { qApp->removeEventFilter(this); }
    bool answered = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_) {
            answered = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int key_;
};

// A key the user presses at once after a command: it waits its turn behind whatever the
// command left queued (layouts, paints, shows), so the command ends for the user when the key is
// answered and the event loop is idle again.
void PressKeyAndWaitForAnswer(QWidget& window) {
    KeyAnswered watch(Qt::Key_Shift);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier),
                                Qt::LowEventPriority);
    while (!watch.answered) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    ProcessEventsUntilIdle();
}

QAction& MenuItem(frmMDImain& window, const char* name) {
    return *window.findChild<QAction*>(QLatin1String(name));
}

// The limit document open in a shown main window.
std::unique_ptr<CProgramSession> SessionWithLimitDocument(const QString& folder) {
    auto session = std::make_unique<CProgramSession>();
    ProgramMainWindow().show();
    QString path = limit_document::WriteFile(folder);
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ProcessEventsUntilIdle();
    return session;
}

// Netlist Tables > View All Tables on the limit document, until the next key is answered: the
// first View All of a new user (no window layouts stored yet), or one after Hide All in the same
// session (the layouts stored as Hide All closed the windows).
void BM_ViewAllUntilNextKey(benchmark::State& state) {
    const bool firstTime = state.range(0) != 0;
    std::optional<QTemporaryDir> dir;
    TestSettingsLocation settings;
    std::unique_ptr<CProgramSession> session;
    for (auto _ : state) {
        state.PauseTiming();
        if (firstTime || !session) {
            session.reset();
            dir.emplace();
            settings.SetFolder(dir->path());
            session = SessionWithLimitDocument(dir->path());
            if (!OpenState() || !State().MainNetlist()) {
                state.SkipWithError("the limit document did not open");
                break;
            }
        }
        frmMDImain& window = ProgramMainWindow();
        state.ResumeTiming();
        MenuItem(window, "mnuViewAll").trigger();
        PressKeyAndWaitForAnswer(window);
        state.PauseTiming();
        MenuItem(window, "mnuHideAll").trigger();
        ProcessEventsUntilIdle();
        state.ResumeTiming();
    }
    session.reset();
}
BENCHMARK(BM_ViewAllUntilNextKey)
    ->ArgName("firstTime")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// File > Exit with the limit document open, after View All or without it: the main window
// closes, and the program's session ends as main() ends it.
void BM_ExitProgram(benchmark::State& state) {
    const bool viewAll = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const TestSettingsLocation settings(dir.path());
        std::unique_ptr<CProgramSession> session = SessionWithLimitDocument(dir.path());
        if (!OpenState()) {
            state.SkipWithError("the limit document did not open");
            break;
        }
        frmMDImain& window = ProgramMainWindow();
        if (viewAll) {
            MenuItem(window, "mnuViewAll").trigger();
            ProcessEventsUntilIdle();
        }
        state.ResumeTiming();
        MenuItem(window, "mnuExit").trigger();
        ProcessEventsUntilIdle();
        session.reset();
        ProcessEventsUntilIdle();
    }
}
BENCHMARK(BM_ExitProgram)->ArgName("viewAll")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
