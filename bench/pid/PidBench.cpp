// The PID exchange at the limits: MAIN and 20 variants, each with the most rows a PID section
// carries (5000 wires, 5000 pins, 5000 groups), a 2048-point fixture, and MAIN's shared tables
// full (128 colours, 1024 messages, 1024 sequence steps, 15 test parameter sets).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "DocumentTestAccess.h"
#include "ScriptedImportDecisions.h"
#include "SessionDocument.h"
#include "TestSessionObjects.h"
#include "common/BenchMain.h"
#include "document/SupportFiles.h"
#include "document/modPidExport.h"
#include "document/modPidImport.h"
#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/AllocatorThresholds.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

namespace {

constexpr int kVariants = 20;
constexpr int kRows = 5000;  // a PID section's limit
constexpr int kFixtureRows = 2048;
// Thirty-two connectors of 64 pins make 2048 pins, the same count as the fixture rows, so every
// fixture point has a pin to match.
constexpr int kConnectors = 32;  // 64 pins each
// When the imports are dated (the Notes line).
const QDateTime kImportedAt(QDate(2026, 1, 2), QTime(3, 4));

// Splits a point number into n / 128 and n % 128, the second padded to three digits: 300 gives
// "2-044", and 0 to 2047 run from "0-000" to "15-127".
QString Point(int n) {
    return QStringLiteral("%1-%2").arg(n / 128).arg(n % 128, 3, 10, QChar('0'));
}
QString Connector(int n) { return QStringLiteral("J%1").arg(n); }

// Resizes the table to `rows` rows, keeping its own column count, then hands each row from 1 to
// `rows` to the filler; `rows` must fit in an int16_t.
void Fill(CTable& table, int rows, const std::function<void(RecordArray&, int)>& row) {
    table.ReDimGrid(int16_t(rows), table.gridColumns);
    for (int r = 1; r <= rows; ++r) row(table.gridarray, r);
}

void FillNetlist(CNetList& n) {
    Fill(*n.WireTable, kRows, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(QStringLiteral("W%1").arg(r)));
        a.Set(r, 1, Variant("RED"));
        a.Set(r, 2, Variant("(none)"));
    });
    // Pin rows cycle through J1 to J32 with pins 1 to 64, so row 2049 comes back to J1 pin 1 and
    // each fixture point serves two or three rows, each with a wire of its own.
    Fill(*n.PinTable, kRows, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(Connector((r - 1) / 64 % kConnectors + 1)));
        a.Set(r, 1, Variant(QString::number((r - 1) % 64 + 1)));
        a.Set(r, 2, Variant(QStringLiteral("W%1").arg(r)));
    });
    // Group names come from r / 4: rows 1 to 3 make G0, rows 4 to 7 make G1, and row 5000 is G1250
    // alone.
    Fill(*n.GroupTable, kRows, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(QStringLiteral("G%1").arg(r / 4)));
        a.Set(r, 1, Variant(Connector((r - 1) / 64 % kConnectors + 1)));
        a.Set(r, 2, Variant(QString::number((r - 1) % 64 + 1)));
        a.Set(r, 3, Variant("BLU"));
        a.Set(r, 4, Variant("(none)"));
    });
    // Splice numbers come from r / 2, so row 1 is splice 0 alone and each later splice joins two
    // wires, up to splice 500.
    Fill(*n.SpliceTable, 1000, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(int16_t(r / 2)));
        a.Set(r, 1, Variant(QStringLiteral("W%1").arg(r)));
    });
    Fill(*n.ConnectorTable, kConnectors, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(Connector(r)));
        a.Set(r, 1, Variant(int16_t(64)));
        for (int c = 2; c <= 4; ++c) a.Set(r, c, Variant(int16_t(0)));
        a.Set(r, 5, Variant(QString()));
    });
    // The fixture needs no wrap: (r - 1) / 64 + 1 runs from J1 to J32 over 2048 rows, and point r
    // - 1 is pin (r - 1) % 64 + 1 of that connector.
    Fill(*n.FixtureTable, kFixtureRows, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(Point(r - 1)));
        a.Set(r, 1, Variant(Connector((r - 1) / 64 + 1)));
        a.Set(r, 2, Variant(QString::number((r - 1) % 64 + 1)));
    });
}

// The document at the limits, built cell by cell.
void BuildDocument() {
    DocumentTestAccess::OpenEmpty();
    std::shared_ptr<CNetList> main = EnsureMainNetlist(State());
    for (int v = 1; v <= kVariants; ++v) {
        QString name = QStringLiteral("VARIANT%1").arg(v);
        AddNetlist(State(), name);
    }
    QString m = QStringLiteral("MAIN");
    (void)SelectNetlist(State(), m);
    // The shared tables are filled on MAIN only; the variants get only the per-netlist tables
    // below.
    Fill(*main->ColorTable, 128, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(int16_t(r)));
        a.Set(r, 1, Variant(QStringLiteral("C%1").arg(r)));
    });
    Fill(*main->MessageTable, 1024, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(int16_t(r - 1)));
        a.Set(r, 1, Variant(QStringLiteral("Message number %1 for the operator").arg(r)));
    });
    Fill(*main->SequenceTable, 1024, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(int16_t(r)));
        // Odd steps are FLASH with the number r % 1000; even steps are CONTINUITY naming VARIANT1.
        a.Set(r, 1, Variant(r % 2 ? "FLASH" : "CONTINUITY"));
        a.Set(r, 2, Variant(r % 2 ? QString::number(r % 1000) : QStringLiteral("VARIANT1")));
    });
    Fill(*main->TestParameterTable, 15, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(int16_t(r)));
        // Each value is 0.5 * r + c: row 3, column 2 holds 3.5.
        for (int c = 1; c <= 4; ++c) a.Set(r, c, Variant(0.5 * r + c));
    });
    // Two switches per connector: rows 1 and 2 are on J1, and rows 63 and 64 on J32.
    Fill(*main->SwitchesTable, 64, [](RecordArray& a, int r) {
        a.Set(r, 0, Variant(Connector((r - 1) / 2 + 1)));
        a.Set(r, 1, Variant(QStringLiteral("DS%1").arg(r)));
        a.Set(r, 2, Variant("C1"));
    });
    // Wires, pins, groups, splices, connectors and fixture go into every netlist the document
    // lists, MAIN among them.
    for (const std::shared_ptr<CNetList>& n : State().Netlists()) FillNetlist(*n);
}

QString TempDir() {
    // One folder for the whole run, shared by every benchmark and removed when the program ends.
    static QTemporaryDir dir;
    return dir.path();
}

QString ExportedFile() {
    // The document is built and exported on the first call only; later calls return the same path
    // without rebuilding, and the export's result is not checked.
    static const QString path = [] {
        BuildDocument();
        const QString p = TempDir() + QStringLiteral("/limits.pid");
        MessageReport report;
        (void)WritePidFile(State(), FileAccess::Current(), SystemPath(p), report);
        return p;
    }();
    return path;
}

void BM_WritePidFile(benchmark::State& state) {
    BuildDocument();
    const QString out = TempDir() + QStringLiteral("/out.pid");
    MessageReport report;
    // Every round overwrites the same file, so the bytes counter is the size of the last export.
    for (auto _ : state) {
        if (!WritePidFile(State(), FileAccess::Current(), SystemPath(out), report))
            state.SkipWithError("export failed");
    }
    state.counters["bytes"] = double(QFile(out).size());
}
BENCHMARK(BM_WritePidFile)->Unit(benchmark::kMillisecond);

// Import into a new, empty document: every netlist block makes its tab.
void BM_ReadPidFileIntoNewDocument(benchmark::State& state) {
    const QString path = ExportedFile();
    ScriptedImportDecisions decisions;  // a question would stop the import
    for (auto _ : state) {
        // Emptying the document is left out of the time, so each round measures only the import
        // into an empty document.
        state.PauseTiming();
        DocumentTestAccess::OpenEmpty();
        state.ResumeTiming();
        if (!ReadPidFile(State(), FileAccess::Current(), TestSessionObjects::Get().support,
                         SystemPath(path), kImportedAt, decisions, false))
            state.SkipWithError("import failed");
    }
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_ReadPidFileIntoNewDocument)->Unit(benchmark::kMillisecond);

// Import into the document it came from: every block refills its netlist, whose pins then look
// their test points up in a full fixture table.
void BM_ReadPidFileIntoSameDocument(benchmark::State& state) {
    const QString path = ExportedFile();
    // ExportedFile may build the document only on its first call, so the document is rebuilt here;
    // each later round then imports into the netlists the previous round refilled.
    BuildDocument();
    ScriptedImportDecisions decisions;  // a question would stop the import
    for (auto _ : state) {
        if (!ReadPidFile(State(), FileAccess::Current(), TestSessionObjects::Get().support,
                         SystemPath(path), kImportedAt, decisions, false))
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ReadPidFileIntoSameDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SetAllocatorThresholds();  // as the program does at start
    return RunCoreBenchmarks(argc, argv);
}
