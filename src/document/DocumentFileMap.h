#pragma once

#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "document/DocumentFormatError.h"
#include "document/DocumentImage.h"
#include "document/DocumentRecordCursor.h"
#include "platform/Expected.h"

// A document file checked whole in one pass, and where its pieces lie, so that a reader can
// fill its tables straight from the bytes once nothing can fail any more. Scan makes every
// check of DocumentCodec::Parse (bounds, counts, text lengths, versions, MAIN-only blocks of
// other netlists, label counts, NetlistIndex against the directory so far, blank or repeated
// netlist names), with the same errors, and decodes no record but the directory's names.
// The map points into the bytes it was made from: they must outlive it.
class DocumentFileMap {
public:
    struct Block {
        qint16 type = 0;
        qint16 version = 0;
        qint16 reserved = 0;
        qint16 count = 0;
        qint16 netlistIndex = 0;
        qsizetype headerOffset = 0;   // where the record header starts
        qsizetype recordsOffset = 0;  // where its first record starts
    };

    class Progress;

    // The map, or the failure that names the reader's step. With `reserved`, the headers'
    // reserved texts, which nothing reads, are passed over without
    // being decoded (the map holds them empty), and where each lies is added to it, as far as
    // the scan came also when it fails. With `progress`, the scan goes on from where the last
    // one with it stopped (see Progress).
    static Expected<DocumentFileMap> Scan(QByteArrayView bytes, QList<DocSpan>* reserved = nullptr,
                                          Progress* progress = nullptr);

    // How far the scans of a file read piece by piece have come. A scan whose bytes end early
    // keeps in it the blocks before the one cut short, checked and mapped, and the next scan of
    // the same bytes read on starts at that block instead of at the file's start. A scan that
    // passed over reserved texts leaves it as it found it, as dropping those texts moves the
    // bytes after them; one that answers a map leaves it empty.
    class Progress {
    private:
        friend class DocumentFileMap;
        DocFileHeader header;
        QList<Block> blocks;
        QSet<QString> netlistKeys{QStringLiteral("MAIN")};  // trimmed, upper-cased
        int netlists = 1;                                   // MAIN
        qsizetype offset = 0;  // where the next block's header starts; 0: at the file header
        QString step = QStringLiteral("start");  // the step of the block before it
    };

    // The same records in bytes that moved, or whose part after the end record was read on or
    // cut: the map points into these from now on.
    void Rebase(QByteArrayView bytes);

    const DocFileHeader& Header() const { return header_; }
    // The record blocks in file order, the end record not among them.
    const QList<Block>& Blocks() const { return blocks_; }
    const DocEndRecord& End() const { return end_; }
    bool HasProgram() const { return end_.count >= 1; }
    // Every byte after the end record.
    QByteArrayView Program() const { return program_; }

    // The records of a block, for a cursor's Next; texts through `texts` when given.
    DocumentRecordCursor Records(const Block& block, DocumentTextDecoder* texts = nullptr) const;
    // From here on the cursors of Records let go of the long texts they have passed
    // (DocumentRecordCursor::LetGoOfLongTexts): for the owner of the bytes, each block read once.
    void LetGoOfLongTexts() { letGo_ = true; }
    // A block's header and records as plain data.
    DocBlock Materialize(const Block& block) const;

private:
    QByteArrayView bytes_;
    DocFileHeader header_;
    QList<Block> blocks_;
    DocEndRecord end_;
    QByteArrayView program_;
    qsizetype programOffset_ = 0;  // where program_ starts in bytes_
    bool letGo_ = false;
};
