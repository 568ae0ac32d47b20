// Reading old netlist members into a netlist: a pin list (.end) and a wire list (.cir) of N lines
// each, with a 2048-point fixture list (.asn) that gives the pins their test points. The time
// should grow linearly with N.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdlib>

#include "common/BenchMain.h"
#include "legacy/OldArchiveImport.h"
#include "legacy/modNetlistFiles.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/FormFactories.h"
#include "model/SharedState.h"
#include "model/modNetlists.h"

namespace {

constexpr int kFixturePoints = 2048;

void WriteLines(const QString& path, int count, const std::function<QString(int)>& line) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) bytes += line(i).toLatin1() + "\r\n";
    file.write(bytes);
}

void BM_ImportNetlistMembers(benchmark::State& bench) {
    const int lines = int(bench.range(0));
    OldArchiveImport import(QStringLiteral("/nowhere/JOB.vor"));
    const QString folder = import.MemberFolder();
    const auto connector = [](int i) { return QStringLiteral("J%1").arg((i - 1) / 64 + 1); };
    WriteLines(folder + "/JOB.asn", kFixturePoints, [&](int i) {
        return QStringLiteral("%1-%2 %3 %4")
            .arg(i / 128)
            .arg(i % 128, 3, 10, QChar('0'))
            .arg(connector(i))
            .arg((i - 1) % 64 + 1);
    });
    WriteLines(folder + "/JOB.cir", lines,
               [](int i) { return QStringLiteral("W%1 0 RED ---").arg(i); });
    WriteLines(folder + "/JOB.end", lines, [&](int i) {
        const int p = (i - 1) % kFixturePoints + 1;
        return QStringLiteral("%1 %2 W%3").arg(connector(p)).arg((p - 1) % 64 + 1).arg(i);
    });
    for (auto _ : bench) {
        bench.PauseTiming();
        ResetSharedState();
        FormFactories::ClearFactories();
        EnsureMainNetlist();
        import.RetryCount = 1;  // no wait for a .bft that never comes
        bench.ResumeTiming();
        ImportNetlistFiles(import, folder + "/JOB");
        if (State().MainNetlist->PinTable->gridarray.RowCount() != lines) std::abort();
    }
    bench.SetItemsProcessed(bench.iterations() * lines);
}
BENCHMARK(BM_ImportNetlistMembers)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunCoreBenchmarks(argc, argv, [] { ResetSharedState(); });
}
