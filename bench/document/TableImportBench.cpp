// One table of 32,767 rows brought in from another document and copied from another tab.
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "DocumentImageBytes.h"
#include "DocumentTestAccess.h"
#include "SessionDocument.h"
#include "common/BenchMain.h"
#include "document/DocumentRecordLayout.h"
#include "document/TableImportReader.h"
#include "document/modTableCopy.h"
#include "model/CNetList.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

namespace {

// 32,767 is the largest value of a 16-bit signed integer, so the row numbers passed as int16_t in
// BM_CopyTable fit. Both benchmarks check the result against this count.
constexpr int kRows = 32767;

// A document whose second tab holds a full wire table.
QString SourceFile() {
    // The static folder lives until the process ends, so the source file stays on disk for every
    // iteration.
    static QTemporaryDir dir;
    // The lambda runs only on the first call: the source document is serialized and written once,
    // and later calls get the same path.
    static const QString path = [] {
        DocumentImage image;
        DocBlock directory;
        directory.type = DocRecordType::NetlistDirectory;
        directory.version = 1;
        directory.records = {{qint16(1), qint16(0), QStringLiteral("VAR1")},
                             {qint16(2), qint16(0), QStringLiteral("VAR2")}};
        image.blocks.append(directory);
        DocBlock wires;
        wires.type = DocRecordType::Wire;
        wires.version = 2;
        // The wires go to the second tab (VAR2), which BM_ImportTable asks for with TabNumber(2).
        wires.netlistIndex = 2;
        for (int i = 1; i <= kRows; ++i) {
            wires.records.append({qint32(i), QStringLiteral("W%1").arg(i), QStringLiteral("RED"),
                                  QStringLiteral("BLU")});
        }
        image.blocks.append(wires);
        QByteArray bytes;
        QString why;
        DocumentImageBytes::Serialize(image, &bytes, &why);
        const QString p = dir.path() + QStringLiteral("/source.qvf");
        QFile file(p);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return p;
    }();
    return path;
}

void BM_ImportTable(benchmark::State& state) {
    const QString path = SourceFile();
    for (auto _ : state) {
        state.PauseTiming();
        // A new empty document for each iteration, outside the timing, so every import fills an
        // empty MAIN wire table.
        DocumentTestAccess::OpenEmpty();
        CWireTable& target = *EnsureMainNetlist(State())->WireTable;
        state.ResumeTiming();
        TableImportReader reader;
        MessageReport told;
        (void)reader.ListTabs(FileAccess::Current(), SystemPath(path), CWireTable::kTableIndex);
        (void)reader.ImportTableRecords(reader.TabNumber(2),
                                        TableDescription::Of(CWireTable::kKind).recordIndex,
                                        &target, told);
        // The return values are discarded, so the row count is the only check that the import took
        // all rows.
        if (target.gridarray.RowCount() != kRows) state.SkipWithError("import failed");
    }
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_ImportTable)->Unit(benchmark::kMillisecond);

void BM_CopyTable(benchmark::State& state) {
    // The MAIN source is filled once, before the loop. Only the copy into VAR1 is timed.
    DocumentTestAccess::OpenEmpty();
    CWireTable& source = *EnsureMainNetlist(State())->WireTable;
    source.ReDimGrid(kRows, source.gridColumns);
    for (int i = 1; i <= kRows; ++i) {
        source.AddRecord_v1(int16_t(i), QStringLiteral("W%1").arg(i), "RED", i, 0, "BLU");
    }
    CWireTable& target = *AddNetlistData(State(), QStringLiteral("VAR1"))->WireTable;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the target outside the timing makes every copy start from zero rows, so the
        // count check holds on each iteration.
        target.ReDimGrid(0, target.gridColumns);
        state.ResumeTiming();
        MessageReport report;
        CopyTableFromNetlist(State(), QStringLiteral("MAIN"), target, report);
        if (target.gridarray.RowCount() != kRows) state.SkipWithError("copy failed");
    }
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_CopyTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunCoreBenchmarks(argc, argv); }
