// A document at the compiler benchmark's limits (MAIN and ten netlists of 2048 test points:
// 64 connectors of 32 pins, 1024 wires, 2048 pin rows, 200 splices, 200 components and 20
// reversible pairs each), compiled through the compile window. Against the real control the time
// is the whole run; against a control that only answers (the recording double of the tests)
// it is the host's own share: reading the tables, the dispatch calls, the status box and,
// with the sequential build, the rewrite of the wire tables.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "CompileWindowEnd.h"
#include "DocumentTestAccess.h"
#include "SessionDocument.h"
#include "TestSessionObjects.h"
#include "TestSettingsLocation.h"
#include "common/WindowBenchMain.h"
#include "compile/CompileContext.h"
#include "compile/CompileSource.h"
#include "compile/CompilerLibraries.h"
#include "compile/windows/frmCompiler.h"
#include "document/SupportFiles.h"
#include "document/modSupportLoaders.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/UserFolders.h"
#include "model/modNetlists.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "platform/SettingsStore.h"

namespace {

constexpr int kExtraNetlists = 10;
constexpr int kConnectors = 64;
constexpr int kPins = 32;

void Row(CTable& table, std::initializer_list<QString> cells) {
    const int row = table.gridarray.AppendRow();
    int column = 0;
    for (const QString& cell : cells) table.gridarray.Set(row, column++, Variant(cell));
}

QString N(int n) { return QString::number(n); }

void FillNetlist(CNetList& netlist) {
    for (int c = 0; c < kConnectors; ++c) {
        const QString block = QStringLiteral("J") + N(c + 1);
        Row(*netlist.ConnectorTable, {block, N(kPins), N(0)});
        for (int p = 1; p <= kPins; ++p) {
            // The analyzer's boards 0-15 of 128 points each: a saved document reads them back.
            const int point = c * kPins + p - 1;
            Row(*netlist.FixtureTable,
                {QStringLiteral("%1-%2").arg(point / 128).arg(point % 128, 3, 10, QChar(u'0')),
                 block, N(p)});
            const QString wire = QStringLiteral("W") + N(point / 2 + 1);
            Row(*netlist.PinTable, {block, N(p), wire});
            if (point % 2 == 0) {
                Row(*netlist.WireTable, {wire, QStringLiteral("C") + N(point % 128), QString()});
            }
        }
    }
    for (int s = 1; s <= 200; ++s) {
        Row(*netlist.SpliceTable, {N(s), QStringLiteral("W") + N(2 * s)});
        Row(*netlist.SpliceTable, {N(s), QStringLiteral("W") + N(2 * s + 1)});
    }
    for (int d = 1; d <= 200; ++d) {
        Row(*netlist.ComponentTable, {QStringLiteral("RESISTOR"), N(d), QStringLiteral("W") + N(d),
                                      QStringLiteral("W") + N(d + 1), N(100), N(5), N(5), N(1)});
    }
    for (int r = 1; r <= 20; ++r) {
        Row(*netlist.ReverseTable,
            {N(r), QStringLiteral("J40"), N(r), QStringLiteral("J41"), N(r)});
    }
}

void BuildDocument(const QString& folder, bool sequentialBuild) {
    DocumentTestAccess::OpenEmpty();
    TestSessionObjects::Get().Reset();
    State().NamedAs(SystemPath(folder + QStringLiteral("/limit.qvf")));
    State().ParamList().SetVal(QStringLiteral("SeqBuild"), Variant(int16_t(sequentialBuild)));
    std::shared_ptr<CNetList> main = EnsureMainNetlist(State());
    MessageReport told;  // the benchmark's support files are there: nothing to tell
    (void)LoadSystemSequenceList(State(), TestSessionObjects::Get().support, told);
    LoadDeviceList(State(), TestSessionObjects::Get().support, told);
    FillNetlist(*main);
    int step = 0;
    for (int n = 1; n <= kExtraNetlists; ++n) {
        FillNetlist(*AddNetlistData(State(), QStringLiteral("NET") + N(n)));
        Row(*main->SequenceTable,
            {N(++step), QStringLiteral("TEST"), QStringLiteral("NET") + N(n)});
    }
    Row(*main->SequenceTable, {N(++step), QStringLiteral("TEST"), QStringLiteral("MAIN")});
    Row(*main->SequenceTable, {N(++step), QStringLiteral("END"), QString()});
}

void UseLibrary(const QString& folder, const QString& library) {
    const QString file = folder + QStringLiteral("/reg.ini");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(
        "[ProgID\\WVCOMP.WVCompCtrl.1]\nCLSID={2CBCDA07-F24E-11D1-BB99-444553540000}\n\n"
        "[CLSID\\{2CBCDA07-F24E-11D1-BB99-444553540000}]\nInprocServer32=" +
        library.toUtf8() + "\n");
    qputenv("WVCOMP_REGISTRY", file.toUtf8());
}

// range(0): 1 the real control, 0 the answering double (which logs each call, so its figure is
// an upper bound of the host's share); range(1): the sequential build.
void BM_CompileThroughWindow(benchmark::State& state) {
    QTemporaryDir folder;
    const TestSettingsLocation settings(folder.path());
    UseLibrary(folder.path(), state.range(0) ? QStringLiteral(VORN_BIN_DIR "/libWVComp.so")
                                             : QStringLiteral(RECORDER_LIBRARY));
    qint64 characters = 0;
    CompilerLibraries libraries{
        SystemPath(QStringLiteral(VORN_BIN_DIR))};  // the session's: loaded once
    for (auto _ : state) {
        state.PauseTiming();
        BuildDocument(folder.path(), state.range(1) != 0);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        frmCompiler w(CompileSource::Program(State()), libraries,
                      CompileContext{TestSessionObjects::Get().folders, FileAccess::Current(),
                                     TestSessionObjects::Get().support, Clock::Current()});
        w.show();
        (void)QTest::qWaitFor([&] { return CompileRunOver(w); }, 600000);
        // The window's 100 ms start delay is not the compile's.
        state.SetIterationTime(clock.nsecsElapsed() / 1e9 - 0.1);
        characters = w.StatusText().size();
        w.cmdOK_Click();
    }
    state.counters["status_chars"] = double(characters);
    DocumentTestAccess::OpenEmpty();
}

BENCHMARK(BM_CompileThroughWindow)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->ArgNames({"real", "seqbuild"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
