#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <variant>

// One stored field of a document record: a 16-bit integer (Booleans too: -1 and 0), a 32-bit
// integer, a double or a text. The alternative held is the field's kind in the record layout.
using DocValue = std::variant<qint16, qint32, double, QString>;
using DocRecord = QList<DocValue>;

// The file header, kept field by field so that any file goes back out as it came in.
struct DocFileHeader {
    QString versionText = QStringLiteral("VORN 6.0");
    QString releaseText = QStringLiteral("1j");
    qint16 reserved = 0;
    double lastCompileDate = 0.0;
    qint16 changedSinceCompile = 0;
    QString reservedText;
};

// Where a run of the file's bytes lies: a reserved text that a reader passed over.
struct DocSpan {
    qsizetype offset = 0;
    qsizetype length = 0;
};

// One record block: its header fields and its records. Count is records.size().
struct DocBlock {
    qint16 type = 0;
    qint16 version = 0;
    qint16 reserved = 0;
    qint16 netlistIndex = 0;
    QString reservedText;
    QList<DocRecord> records;
};

// The end record's header; Count 1 or more says an analyzer program follows.
struct DocEndRecord {
    qint16 version = 1;
    qint16 reserved = 0;
    qint16 count = 0;
    qint16 netlistIndex = 0;
    QString reservedText;
};

// A whole document file as plain data: the header, the record blocks in file order (the reader
// accepts any order and applies them in this one), the end record, and every byte after the end
// record (the analyzer program when the end record's Count is 1 or more).
class DocumentImage {
public:
    DocFileHeader header;
    QList<DocBlock> blocks;
    DocEndRecord end;
    QByteArray program;

    bool HasProgram() const { return end.count >= 1; }
};
