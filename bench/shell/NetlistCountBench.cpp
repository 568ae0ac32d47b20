// Documents of many netlists in the shown main window: File > Open of a document, File > Import
// PID of a PID file and File > Close of the opened document, each of 1,000, 8,000 and 32,767
// netlists (the format's count), until the event loop is idle. The time should grow with the
// count, not with its square. The open also reports the memory the document took at its peak
// (document_MB: the process's peak resident size during the open, less its size before).
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "DocumentImageBytes.h"
#include "ProgramMainWindow.h"
#include "ScriptedFileDialogs.h"
#include "SessionDocument.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "common/WindowBenchMain.h"
#include "document/DocumentRecordLayout.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/AllocatorThresholds.h"
#include "platform/FileDialogs.h"
#include "shell/MainDocumentCommands.h"
#include "shell/MainToolCommands.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmMDImain.h"

namespace {

QString NetlistName(int n) { return QStringLiteral("NET%1").arg(n); }

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A document of MAIN and `count` netlists without rows.
QString WriteDocument(const QString& folder, int count) {
    DocumentImage image;
    DocBlock dir{DocRecordType::NetlistDirectory, 1, 0, 0, {}, {}};
    for (int n = 1; n <= count; ++n) {
        dir.records.append({DocValue(qint16(n)), DocValue(qint16(0)), DocValue(NetlistName(n))});
    }
    image.blocks.append(dir);
    image.blocks.append(DocBlock{DocRecordType::SystemParameter, 1, 0, 0, {}, {}});
    QByteArray bytes;
    QString why;
    const QString path = folder + QStringLiteral("/many.qvf");
    if (!DocumentImageBytes::Serialize(image, &bytes, &why) || !WriteBytes(path, bytes)) return {};
    return path;
}

// A PID file of `count` netlists, each with one wire.
QString WritePid(const QString& folder, int count) {
    QByteArray text;
    for (int n = 1; n <= count; ++n) {
        text += "[netlist]\r\n" + NetlistName(n).toLatin1() + "\r\n[wires]\r\nW1 0 RED BLU 0\r\n";
    }
    text += "[end]\r\n";
    const QString path = folder + QStringLiteral("/many.pid");
    return WriteBytes(path, text) ? path : QString();
}

// A line "Name:   N kB" of /proc/self/status, in bytes; 0 when it cannot be read.
double StatusBytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1)) * 1024;
    }
    return 0;
}

// Starts the peak resident size afresh at the present size (Linux: "5" to clear_refs).
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

void ProcessEventsUntilIdle() {
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::sendPostedEvents();
        if (!QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) break;
    }
}

// The shown main window of a fresh session, its file dialogs scripted.
struct ShownSession {
    QTemporaryDir dir;
    const TestSettingsLocation settings{dir.path()};
    std::unique_ptr<CProgramSession> session;
    ScriptedFileDialogs dialogs;

    ShownSession() {
        session = std::make_unique<CProgramSession>();
        FileDialogs::Install(&dialogs);
        ProgramMainWindow().show();
        ProcessEventsUntilIdle();
    }
    ~ShownSession() {
        SessionDocumentKeeper::Close();
        ProcessEventsUntilIdle();
        session.reset();
        FileDialogs::Install(nullptr);
    }
    ShownSession(const ShownSession&) = delete;
    ShownSession& operator=(const ShownSession&) = delete;
};

// File > Open of `path` until the event loop is idle; false unless its `count` netlists came.
bool OpenByMenu(ShownSession& s, const QString& path, int count) {
    s.dialogs.ExpectOpen(path);
    frmMDImain& window = ProgramMainWindow();
    window.Documents().mnuOpen_Click();
    ProcessEventsUntilIdle();
    return OpenState() && window.TabCount() == count + 1;
}

// The counts, smallest first; each a single round, for the largest takes long.
void AtNetlistCounts(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();
}

void BM_OpenDocumentOfNetlists(benchmark::State& state) {
    const int count = int(state.range(0));
    ShownSession s;
    const QString path = WriteDocument(s.dir.path(), count);
    if (path.isEmpty()) return state.SkipWithError("the document was not written");
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakResident();
        const double before = StatusBytes("VmRSS");
        state.ResumeTiming();
        const bool opened = OpenByMenu(s, path, count);
        state.PauseTiming();
        if (!opened) {
            state.SkipWithError("the document did not open");
            break;
        }
        state.counters["document_MB"] = (StatusBytes("VmHWM") - before) / (1024 * 1024);
        SessionDocumentKeeper::Close();
        ProcessEventsUntilIdle();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_OpenDocumentOfNetlists)->Apply(AtNetlistCounts);

void BM_ImportPidOfNetlists(benchmark::State& state) {
    const int count = int(state.range(0));
    ShownSession s;
    const QString document = WriteDocument(s.dir.path(), 0);
    const QString pid = WritePid(s.dir.path(), count);
    if (document.isEmpty() || pid.isEmpty()) return state.SkipWithError("no files to read");
    frmMDImain& window = ProgramMainWindow();
    for (auto _ : state) {
        state.PauseTiming();
        QString path = document;
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ProcessEventsUntilIdle();
        s.dialogs.ExpectOpen(pid);
        state.ResumeTiming();
        window.Tools().mnuImportPidFile_Click();
        ProcessEventsUntilIdle();
        state.PauseTiming();
        if (window.TabCount() != count + 1) {
            state.SkipWithError("the PID file was not imported");
            break;
        }
        State().SetModified(false);
        SessionDocumentKeeper::Close();
        ProcessEventsUntilIdle();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_ImportPidOfNetlists)->Apply(AtNetlistCounts);

void BM_CloseDocumentOfNetlists(benchmark::State& state) {
    const int count = int(state.range(0));
    ShownSession s;
    const QString path = WriteDocument(s.dir.path(), count);
    if (path.isEmpty()) return state.SkipWithError("the document was not written");
    frmMDImain& window = ProgramMainWindow();
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenByMenu(s, path, count)) {
            state.SkipWithError("the document did not open");
            break;
        }
        state.ResumeTiming();
        window.Documents().mnuClose_Click();
        ProcessEventsUntilIdle();
        state.PauseTiming();
        if (OpenState() || window.TabCount() != 1) {
            state.SkipWithError("the document did not close");
            break;
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_CloseDocumentOfNetlists)->Apply(AtNetlistCounts);

}  // namespace

int main(int argc, char** argv) {
    SetAllocatorThresholds();  // as the program does at start
    return RunWindowBenchmarks(argc, argv);
}
