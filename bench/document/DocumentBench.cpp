// Document files at the limits: MAIN plus 20 variants, each with 2048 fixture rows and
// several thousand pins and wires.
#include <benchmark/benchmark.h>

#include "document/DocumentCodec.h"
#include "document/DocumentRecordLayout.h"

namespace {

constexpr int kVariants = 20;
constexpr int kFixtureRows = 2048;
constexpr int kPins = 6000;
constexpr int kWires = 4000;

QString Point(int n) {
    return QStringLiteral("%1-%2").arg(n / 128).arg(n % 128, 3, 10, QChar('0'));
}

DocumentImage LargeImage() {
    DocumentImage image;
    DocBlock dir{DocRecordType::NetlistDirectory, 1, 0, 0, {}, {}};
    for (int v = 1; v <= kVariants; ++v) {
        dir.records.append({DocValue(qint16(v)), DocValue(qint16(0)),
                            DocValue(QStringLiteral("VARIANT%1").arg(v))});
    }
    image.blocks.append(dir);
    for (int n = 0; n <= kVariants; ++n) {
        DocBlock fixture{DocRecordType::Fixture, 1, 0, qint16(n), {}, {}};
        for (int r = 1; r <= kFixtureRows; ++r) {
            fixture.records.append({DocValue(qint32(r)), DocValue(Point(r - 1)),
                                    DocValue(QStringLiteral("J%1").arg(r / 64)),
                                    DocValue(QString::number(r % 64 + 1))});
        }
        image.blocks.append(fixture);
    }
    for (int n = 0; n <= kVariants; ++n) {
        DocBlock wires{DocRecordType::Wire, 2, 0, qint16(n), {}, {}};
        for (int r = 1; r <= kWires; ++r) {
            wires.records.append({DocValue(qint32(r)), DocValue(QStringLiteral("W%1").arg(r)),
                                  DocValue(QStringLiteral("RED")), DocValue(QStringLiteral("0"))});
        }
        image.blocks.append(wires);
    }
    for (int n = 0; n <= kVariants; ++n) {
        DocBlock pins{DocRecordType::Pin, 1, 0, qint16(n), {}, {}};
        for (int r = 1; r <= kPins; ++r) {
            pins.records.append({DocValue(qint32(r)), DocValue(QStringLiteral("J%1").arg(r / 64)),
                                 DocValue(QString::number(r % 64 + 1)),
                                 DocValue(QStringLiteral("W%1").arg(r % kWires + 1))});
        }
        image.blocks.append(pins);
    }
    image.blocks.append(DocBlock{DocRecordType::SystemParameter, 1, 0, 0, {}, {}});
    return image;
}

void BM_CodecSerialize(benchmark::State& state) {
    const DocumentImage image = LargeImage();
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QString why;
        DocumentCodec::Serialize(image, &bytes, &why);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_CodecSerialize)->Unit(benchmark::kMillisecond);

void BM_CodecParse(benchmark::State& state) {
    QByteArray bytes;
    QString why;
    DocumentCodec::Serialize(LargeImage(), &bytes, &why);
    for (auto _ : state) {
        DocumentFormatError error;
        auto image = DocumentCodec::Parse(bytes, &error);
        benchmark::DoNotOptimize(image);
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_CodecParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
