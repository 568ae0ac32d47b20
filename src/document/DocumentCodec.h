#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

#include "document/DocumentFormatError.h"
#include "document/DocumentImage.h"
#include "platform/Expected.h"

// Reads the byte layout of document and template files into an image: little-endian numbers,
// texts in Windows-1252 with a 16-bit length in front, a 28-byte file header, 12-byte block
// headers, the records of every type and version, the end record and the raw analyzer program
// after it. (The program's writer lays a document out with DocumentByteWriter.)
//
// Parsing checks every bound: a file that is short or corrupt gives an error naming the reader's
// step and no image at all. Besides the byte layout it enforces what the bytes alone decide: the
// versions each type accepts, MAIN-only blocks of other netlists, label blocks of more than 20
// records, negative counts, a NetlistIndex that names no netlist created so far by the directory
// records, and a directory name that is blank or already taken.
class DocumentCodec {
public:
    // The image, or the failure that names the reader's step.
    static Expected<DocumentImage> Parse(QByteArrayView bytes);

    // The most records one block holds.
    static constexpr int kMaxRecords = 32767;
};

class DocumentByteReader;

// Walks a document file block by block, in file order, with the codec's bounds checks but none
// of the document reader's rules: the file header, then a block's header, then (or instead of
// them) its records. A short or corrupt piece answers the failure; nothing is read past the
// end. DocumentFileMap walks the file with the same steps.
class DocumentBlockReader {
public:
    explicit DocumentBlockReader(QByteArrayView bytes);
    ~DocumentBlockReader();
    DocumentBlockReader(const DocumentBlockReader&) = delete;
    DocumentBlockReader& operator=(const DocumentBlockReader&) = delete;

    Expected<void> ReadFileHeader(DocFileHeader* header);
    // The next record header into block (its records emptied) and its Count into *count.
    Expected<void> ReadBlockHeader(DocBlock* block, qint16* count);
    // The Count records that follow, in the layout of the block's type and version (a failure
    // for a type or version without a layout, or a negative count).
    Expected<void> ReadRecords(DocBlock* block, qint16 count);
    qsizetype Offset() const;

private:
    QByteArrayView bytes_;
    std::unique_ptr<DocumentByteReader> in_;
};
