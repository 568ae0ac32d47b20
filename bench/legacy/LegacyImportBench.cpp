// Reading old netlist members into a netlist: a pin list (.end) and a wire list (.cir) of N lines
// each, with a 2048-point fixture list (.asn) that gives the pins their test points. The time
// should grow linearly with N.
//
// Importing archives that lie: 400 members that each say they hold 1,000 bytes but unpack to
// 8 MiB - 4 KiB, and 100,000 empty members. Both must be refused at once; the counter
// written_bytes is what an import wrote to files.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "DocumentTestAccess.h"
#include "ScriptedImportDecisions.h"
#include "TestSessionObjects.h"
#include "ZipBuilder.h"
#include "common/BenchMain.h"
#include "document/DocumentLock.h"
#include "document/SupportFiles.h"
#include "legacy/LegacyMemberReaders.h"
#include "legacy/OldArchiveImport.h"
#include "legacy/modNetlistFiles.h"
#include "legacy/modOldVorn.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/Document.h"
#include "model/NetlistTeardown.h"
#include "model/UserFolders.h"
#include "model/modNetlists.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"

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
    // The session's document, emptied before each run: it is torn down with the session, after
    // the counts, so that freeing it is no part of what the import is measured by.
    Document& document = DocumentTestAccess::OpenEmpty();
    OldArchiveImport import(document, FileAccess::Current(), Clock::Current(),
                            TestSessionObjects::Get().support,
                            SystemPath(QStringLiteral("/nowhere/JOB.vor")));
    const QString folder = import.MemberFolder().Text();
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
        DestroyAllNetlists(document);
        EnsureMainNetlist(document);
        import.RetryCount = 1;  // no wait for a .bft that never comes
        bench.ResumeTiming();
        ImportNetlistFiles(import, import.MemberFolder(), QStringLiteral("JOB"));
        if (document.MainNetlist()->PinTable->gridarray.RowCount() != lines) std::abort();
    }
    bench.SetItemsProcessed(bench.iterations() * lines);
}
BENCHMARK(BM_ImportNetlistMembers)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The bytes this process has written so far (to files, pipes and the like).
qint64 BytesWritten() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:")) return line.mid(6).trimmed().toLongLong();
    }
    return 0;
}

// 0: the lying sizes, 1: the many members.
QByteArray LyingArchive(int kind) {
    QList<ziptest::Member> members;
    if (kind == 0) {
        const ziptest::Packed lying = ziptest::Pack(QByteArray(8 * 1024 * 1024 - 4096, 'B'), true);
        for (int i = 0; i < 400; ++i) {
            members.append({QStringLiteral("LIE%1.NTO").arg(i), lying, 1000});
        }
    } else {
        for (int i = 0; i < 100000; ++i)
            members.append(ziptest::Member(QStringLiteral("M%1.NTO").arg(i)));
    }
    return ziptest::Build(members);
}

void BM_ImportLyingArchive(benchmark::State& bench) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("JOB.vor"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(LyingArchive(int(bench.range(0))));
    }
    ScriptedImportDecisions decisions;  // a question would stop the import
    qint64 written = 0;
    LegacyMemberReaders readers;  // the program's own
    for (auto _ : bench) {
        bench.PauseTiming();
        DocumentTestAccess::OpenEmpty();
        const qint64 before = BytesWritten();
        bench.ResumeTiming();
        SystemPath archive(path);
        // As an open locks the document the archive names; this program's document holds none.
        DocumentLock lock;
        DocumentLock held;
        const auto lockNamed = [&lock, &held](const SystemPath& named) {
            DocumentLock::Outcome outcome = DocumentLock::Outcome::Unavailable;
            lock = DocumentLock::Take(FileAccess::Current(), TestSessionObjects::Get().system,
                                      named, &outcome, held);
            return outcome != DocumentLock::Outcome::HeldElsewhere;
        };
        if (ImportOldArchive(State(), archive, Clock::Current(), decisions,
                             TestSessionObjects::Get().folders, FileAccess::Current(),
                             TestSessionObjects::Get().support, readers, lockNamed)) {
            std::abort();
        }
        bench.PauseTiming();
        written += BytesWritten() - before;
        bench.ResumeTiming();
    }
    bench.counters["written_bytes"] =
        benchmark::Counter(double(written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ImportLyingArchive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunCoreBenchmarks(argc, argv, [] { DocumentTestAccess::OpenEmpty(); });
}
