#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "document/DocumentFormatError.h"
#include "document/DocumentImage.h"

// The byte layout of document and template files: little-endian numbers, texts in Windows-1252
// with a 16-bit length in front, a 28-byte file header, 12-byte block headers, the records of
// every type and version, the end record and the raw analyzer program after it.
//
// Parsing checks every bound: a file that is short or corrupt gives an error naming the reader's
// step and no image at all. Besides the byte layout it enforces what the bytes alone decide: the
// versions each type accepts, MAIN-only blocks of other netlists, label blocks of more than 20
// records, negative counts, a NetlistIndex that names no netlist created so far by the directory
// records, and a directory name that is blank or already taken.
class DocumentCodec {
public:
    static std::optional<DocumentImage> Parse(QByteArrayView bytes, DocumentFormatError* error);

    // The whole file: header, blocks, end record, program bytes. False (and why) when a block
    // does not fit its layout, holds more than 32767 records or a text longer than 65535 bytes.
    static bool Serialize(const DocumentImage& image, QByteArray* out, QString* why);

    // The pieces of Serialize, appended to out, for a writer that tracks its own steps.
    static bool EncodeHeader(const DocFileHeader& header, QByteArray* out, QString* why);
    static bool EncodeBlock(const DocBlock& block, QByteArray* out, QString* why);
    static bool EncodeEnd(const DocEndRecord& end, const QByteArray& program, QByteArray* out,
                          QString* why);

    // Size of the file header and of a block header with an empty reserved text.
    static constexpr int kHeaderSize = 28;
    static constexpr int kBlockHeaderSize = 12;
    // The most records one block holds.
    static constexpr int kMaxRecords = 32767;
};
