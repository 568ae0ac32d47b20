/*
 * Builds the limit document in memory and as file bytes. LargeImage assembles a netlist directory,
 * then, for netlist 0 and each variant, blocks of fixture rows, connectors, wires and pins, plus
 * one color and an empty system-parameter block. LargeFile serializes that image and WriteFile
 * stores it. Point and Connector make the names, so fixture rows and pin rows refer to the same
 * connectors and pin numbers.
 */
#pragma once

// The limit document: MAIN plus 20 variants, each with 2048 fixture rows, 32 connectors and
// several thousand pins and wires. The benchmarks time it; tests count what opening it does.
#include <QFile>

#include "DocumentImageBytes.h"
#include "document/DocumentRecordLayout.h"

namespace limit_document {

constexpr int kVariants = 20;
constexpr int kFixtureRows = 2048;
constexpr int kConnectors = 32;  // 64 pins each: 2048 connector pins
// Twice the 2048 connector pins, so each connector pin appears in two pin rows.
constexpr int kPins = 4096;
constexpr int kWires = 4000;

// Example: n = 130 gives "1-002"; the number after the dash is padded to three digits.
inline QString Point(int n) {
    return QStringLiteral("%1-%2").arg(n / 128).arg(n % 128, 3, 10, QChar('0'));
}
inline QString Connector(int n) { return QStringLiteral("J%1").arg(n); }

inline DocumentImage LargeImage() {
    DocumentImage image;
    // The directory lists variants 1..20; netlist 0 has no entry here but still gets every data
    // block below.
    DocBlock dir{DocRecordType::NetlistDirectory, 1, 0, 0, {}, {}};
    for (int v = 1; v <= kVariants; ++v) {
        dir.records.append({DocValue(qint16(v)), DocValue(qint16(0)),
                            DocValue(QStringLiteral("VARIANT%1").arg(v))});
    }
    image.blocks.append(dir);
    // n starts at 0, so MAIN and every variant get identical rows: 21 blocks of each kind.
    for (int n = 0; n <= kVariants; ++n) {
        DocBlock fixture{DocRecordType::Fixture, 1, 0, qint16(n), {}, {}};
        for (int r = 1; r <= kFixtureRows; ++r) {
            // Row r sits on connector (r-1)/64+1, pin (r-1)%64+1; for example, r = 65 gives J2 pin
            // 1 at point "0-064".
            fixture.records.append({DocValue(qint32(r)), DocValue(Point(r - 1)),
                                    DocValue(Connector((r - 1) / 64 + 1)),
                                    DocValue(QString::number((r - 1) % 64 + 1))});
        }
        image.blocks.append(fixture);
    }
    for (int n = 0; n <= kVariants; ++n) {
        DocBlock connectors{DocRecordType::Connector, 1, 0, qint16(n), {}, {}};
        for (int r = 1; r <= kConnectors; ++r) {
            connectors.records.append({DocValue(qint32(r)), DocValue(Connector(r)),
                                       DocValue(qint16(64)), DocValue(qint16(0)),
                                       DocValue(qint16(0)), DocValue(qint16(0)),
                                       DocValue(QString())});
        }
        image.blocks.append(connectors);
    }
    for (int n = 0; n <= kVariants; ++n) {
        DocBlock wires{DocRecordType::Wire, 2, 0, qint16(n), {}, {}};
        for (int r = 1; r <= kWires; ++r) {
            // Every wire is RED, the one color the color block below defines.
            wires.records.append({DocValue(qint32(r)), DocValue(QStringLiteral("W%1").arg(r)),
                                  DocValue(QStringLiteral("RED")), DocValue(QStringLiteral("0"))});
        }
        image.blocks.append(wires);
    }
    DocBlock colors{DocRecordType::Color, 2, 0, 0, {}, {}};
    colors.records.append(
        {DocValue(qint32(1)), DocValue(qint16(1)), DocValue(QStringLiteral("RED"))});
    image.blocks.append(colors);
    for (int n = 0; n <= kVariants; ++n) {
        DocBlock pins{DocRecordType::Pin, 1, 0, qint16(n), {}, {}};
        for (int r = 1; r <= kPins; ++r) {
            // Rows 1..2048 and 2049..4096 cover the same pins; for example, r = 2049 gives pin 0,
            // so J1 pin 1 on wire W2049.
            const int pin = (r - 1) % 2048;
            pins.records.append({DocValue(qint32(r)), DocValue(Connector(pin / 64 + 1)),
                                 DocValue(QString::number(pin % 64 + 1)),
                                 DocValue(QStringLiteral("W%1").arg((r - 1) % kWires + 1))});
        }
        image.blocks.append(pins);
    }
    image.blocks.append(DocBlock{DocRecordType::SystemParameter, 1, 0, 0, {}, {}});
    return image;
}

inline QByteArray LargeFile() {
    QByteArray bytes;
    QString why;
    DocumentImageBytes::Serialize(LargeImage(), &bytes, &why);
    return bytes;
}

// Writes the limit document into `folder` as large.qvf and answers its path (empty when it
// cannot be written).
inline QString WriteFile(const QString& folder) {
    const QString path = folder + QStringLiteral("/large.qvf");
    const QByteArray bytes = LargeFile();
    QFile file(path);
    // A short write counts as a failure, the same as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

}  // namespace limit_document
