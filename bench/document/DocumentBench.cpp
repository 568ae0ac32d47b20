// Document files at the limits: MAIN plus 20 variants, each with 2048 fixture rows, 32
// connectors and several thousand pins and wires.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "DocumentImageBytes.h"
#include "DocumentTestAccess.h"
#include "SessionDocument.h"
#include "TestSessionObjects.h"
#include "common/BenchMain.h"
#include "common/LimitDocument.h"
#include "common/NetlistsDocument.h"
#include "document/DocumentCodec.h"
#include "document/DocumentRecordLayout.h"
#include "document/SupportFiles.h"
#include "document/modDocumentReader.h"
#include "document/modDocumentWriter.h"
#include "model/Document.h"
#include "platform/AllocatorThresholds.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

namespace {

using limit_document::Connector;
using limit_document::LargeImage;

QString TempDir() {
    static QTemporaryDir dir;
    return dir.path();
}

QString LargeFilePath() {
    static const QString path = limit_document::WriteFile(TempDir());
    return path;
}

void BM_CodecParse(benchmark::State& state) {
    const QByteArray bytes = limit_document::LargeFile();
    for (auto _ : state) {
        auto image = DocumentCodec::Parse(bytes);
        benchmark::DoNotOptimize(image);
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_CodecParse)->Unit(benchmark::kMillisecond);

// ReadDocument of the whole file into the data model (MAIN and 20 tabs, every table filled).
void BM_ReadDocument(benchmark::State& state) {
    limit_document::TimeHeadlessReads(state, LargeFilePath());
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

// WriteDocument of the same document to a new file.
void BM_WriteDocument(benchmark::State& state) {
    DocumentTestAccess::OpenEmpty();
    MessageReport told;  // the benchmark shows no box
    if (!ReadDocument(State(), FileAccess::Current(), TestSessionObjects::Get().support,
                      SystemPath(LargeFilePath()), told))
        state.SkipWithError("read failed");
    const SystemPath out(TempDir() + QStringLiteral("/out.qvf"));
    for (auto _ : state) {
        if (!WriteDocument(State(), FileAccess::Current(), out, told))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(QFile(out.Text()).size());
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

// A document of many small netlists: the directory names `count`, each netlist has a few
// connectors. The table windows exist (headless), as they do in the program.
QString ManyNetlistsPath(int count) {
    DocumentImage image;
    DocBlock dir{DocRecordType::NetlistDirectory, 1, 0, 0, {}, {}};
    for (int v = 1; v <= count; ++v) {
        dir.records.append(
            {DocValue(qint16(v)), DocValue(qint16(0)), DocValue(QStringLiteral("NET%1").arg(v))});
    }
    image.blocks.append(dir);
    for (int n = 1; n <= count; ++n) {
        DocBlock connectors{DocRecordType::Connector, 1, 0, qint16(n), {}, {}};
        for (int r = 1; r <= 4; ++r) {
            connectors.records.append({DocValue(qint32(r)), DocValue(Connector(r)),
                                       DocValue(qint16(64)), DocValue(qint16(0)),
                                       DocValue(qint16(0)), DocValue(qint16(0)),
                                       DocValue(QString())});
        }
        image.blocks.append(connectors);
    }
    image.blocks.append(DocBlock{DocRecordType::SystemParameter, 1, 0, 0, {}, {}});
    QByteArray bytes;
    QString why;
    DocumentImageBytes::Serialize(image, &bytes, &why);
    const QString path = TempDir() + QStringLiteral("/netlists%1.qvf").arg(count);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Open time against the number of netlists: it should grow about linearly.
void BM_OpenManyNetlists(benchmark::State& state) {
    limit_document::TimeHeadlessReads(state, ManyNetlistsPath(int(state.range(0))));
}
BENCHMARK(BM_OpenManyNetlists)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// Heap in use in bytes: small blocks plus the large ones malloc maps on their own.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// Reads of a document of `state.range(0)` netlists of `kind` (NetlistsDocument.h), with the
// file's size and the heap the read document holds.
void TimeNetlistsReads(benchmark::State& state, netlists_document::Kind kind) {
    const int count = int(state.range(0));
    const QString path =
        TempDir() + QStringLiteral("/netlists-%1-%2.qvf")
                        .arg(kind == netlists_document::Kind::Busy ? "busy" : "one")
                        .arg(count);
    if (!netlists_document::Write(kind, count, path)) return state.SkipWithError("not written");
    const SystemPath document(path);
    double held = 0;
    MessageReport told;  // the benchmark shows no box
    for (auto _ : state) {
        state.PauseTiming();
        DocumentTestAccess::OpenEmpty();
        const double before = HeapBytes();
        state.ResumeTiming();
        if (!ReadDocument(State(), FileAccess::Current(), TestSessionObjects::Get().support,
                          document, told))
            state.SkipWithError("read failed");
        held = HeapBytes() - before;
    }
    DocumentTestAccess::OpenEmpty();
    const double bytes = double(QFile(path).size());
    state.counters["bytes"] = bytes;
    state.counters["heap_per_file_byte"] = held / bytes;
    state.counters["netlists"] = count;
    QFile::remove(path);
}

// Netlists of fixture rows, a connector, wires and pins: past 16 MiB at 32,767, where the file
// is read in more than one piece.
void BM_ReadBusyNetlists(benchmark::State& state) {
    TimeNetlistsReads(state, netlists_document::Kind::Busy);
}
BENCHMARK(BM_ReadBusyNetlists)->Arg(1000)->Arg(16000)->Arg(32767)->Unit(benchmark::kMillisecond);

// Netlists of one fixture row each: what a netlist costs beyond its rows.
void BM_ReadOneRowNetlists(benchmark::State& state) {
    TimeNetlistsReads(state, netlists_document::Kind::OneRow);
}
BENCHMARK(BM_ReadOneRowNetlists)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SetAllocatorThresholds();  // as the program does at start
    return RunCoreBenchmarks(argc, argv);
}
