#pragma once

// Documents of many netlists, made at any count: the busy one, whose netlists each hold fixture
// rows, a connector, wires and pins, passes 16 MiB (the reader's first piece) at 32,767
// netlists; the other holds one fixture row in each netlist. The document benchmarks read them,
// and document_open_save writes them (--make-netlists) for whole-process figures.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "DocumentImageBytes.h"
#include "document/DocumentRecordLayout.h"

namespace netlists_document {

enum class Kind { Busy, OneRow };

// Rows of each table of a busy netlist.
constexpr int kBusyRows = 9;

inline DocumentImage Image(Kind kind, int count) {
    DocumentImage image;
    DocBlock directory{DocRecordType::NetlistDirectory, 1, 0, 0, {}, {}};
    for (int n = 1; n <= count; ++n) {
        directory.records.append({DocValue(qint16(n)), DocValue(qint16(0)),
                                  DocValue(QStringLiteral("NETLIST%1").arg(n))});
    }
    image.blocks.append(directory);
    const int rows = kind == Kind::Busy ? kBusyRows : 1;
    for (int n = 1; n <= count; ++n) {
        DocBlock fixture{DocRecordType::Fixture, 1, 0, qint16(n), {}, {}};
        for (int r = 1; r <= rows; ++r) {
            fixture.records.append({DocValue(qint32(r)),
                                    DocValue(QStringLiteral("0-%1").arg(r - 1, 3, 10, QChar('0'))),
                                    DocValue(QStringLiteral("J1")), DocValue(QString::number(r))});
        }
        image.blocks.append(fixture);
        if (kind == Kind::OneRow) continue;
        DocBlock connector{DocRecordType::Connector, 1, 0, qint16(n), {}, {}};
        connector.records.append({DocValue(qint32(1)), DocValue(QStringLiteral("J1")),
                                  DocValue(qint16(rows)), DocValue(qint16(0)), DocValue(qint16(0)),
                                  DocValue(qint16(0)), DocValue(QString())});
        image.blocks.append(connector);
        DocBlock wires{DocRecordType::Wire, 2, 0, qint16(n), {}, {}};
        DocBlock pins{DocRecordType::Pin, 1, 0, qint16(n), {}, {}};
        for (int r = 1; r <= rows; ++r) {
            const QString wire = QStringLiteral("W%1").arg(r);
            wires.records.append({DocValue(qint32(r)), DocValue(wire),
                                  DocValue(QStringLiteral("RED")), DocValue(QString())});
            pins.records.append({DocValue(qint32(r)), DocValue(QStringLiteral("J1")),
                                 DocValue(QString::number(r)), DocValue(wire)});
        }
        image.blocks.append(wires);
        image.blocks.append(pins);
    }
    DocBlock colors{DocRecordType::Color, 2, 0, 0, {}, {}};
    colors.records.append(
        {DocValue(qint32(1)), DocValue(qint16(1)), DocValue(QStringLiteral("RED"))});
    image.blocks.append(colors);
    image.blocks.append(DocBlock{DocRecordType::SystemParameter, 1, 0, 0, {}, {}});
    return image;
}

inline QByteArray File(Kind kind, int count) {
    QByteArray bytes;
    QString why;
    DocumentImageBytes::Serialize(Image(kind, count), &bytes, &why);
    return bytes;
}

// Writes the document to `path`; false when it cannot be written.
inline bool Write(Kind kind, int count, const QString& path) {
    const QByteArray bytes = File(kind, count);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace netlists_document
