#pragma once

// Document file bytes made from an image (DocumentCodec::Parse's form) with the program's own
// byte writer and record layouts, for tests and benchmarks that need a file of exact content:
// any block, version or record the layout holds, also ones the program's writer never makes
// from a document. Independent of that writer, so byte-exact checks against hand-made files
// do not take its word for the layout.
#include <QByteArray>
#include <QString>
#include <string_view>

#include "document/DocumentByteWriter.h"
#include "document/DocumentCodec.h"
#include "document/DocumentImage.h"
#include "document/DocumentRecordLayout.h"

namespace DocumentImageBytes {

// True when `written` succeeded; else its reason in *why (when given).
inline bool Written(const Expected<void>& written, QString* why) {
    if (!written && why) *why = written.Error().Detail();
    return written.Ok();
}

// A block header without a reserved text: Type, Version, reserved, Count, NetlistIndex and the
// text's length.
constexpr int kBlockHeaderSize = 12;

// Each appends to `out`; false (and why, `out` as it was) when the piece does not fit the layout:
// a block without a layout for its type and version, with more than 32767 records, a record
// of other fields than the layout's, or a text longer than 65535 bytes.
inline bool EncodeHeader(const DocFileHeader& header, QByteArray* out, QString* why) {
    return Written(DocumentByteWriter(out).FileHeader(header), why);
}

inline bool EncodeBlock(const DocBlock& block, QByteArray* out, QString* why) {
    const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
    if (!layout || block.type == DocRecordType::End) {
        if (why) *why = QStringLiteral("record type %1 has no layout").arg(block.type);
        return false;
    }
    if (!layout->AcceptsVersion(block.version)) {
        if (why) {
            *why = QStringLiteral("record type %1 has no version %2")
                       .arg(block.type)
                       .arg(block.version);
        }
        return false;
    }
    if (block.records.size() > DocumentCodec::kMaxRecords) {
        if (why) {
            *why = QStringLiteral("%1 records in one block, at most %2")
                       .arg(block.records.size())
                       .arg(DocumentCodec::kMaxRecords);
        }
        return false;
    }
    const std::string_view kinds = layout->Fields(block.version);
    const qsizetype start = out->size();
    bool ok = true;
    {
        DocumentByteWriter w(out);
        ok = Written(
            w.BlockHeader(block.type, block.version, block.reserved, qint16(block.records.size()),
                          block.netlistIndex, block.reservedText),
            why);
        for (qsizetype r = 0; ok && r < block.records.size(); ++r) {
            const DocRecord& record = block.records[r];
            if (record.size() != qsizetype(kinds.size())) {
                if (why) {
                    *why = QStringLiteral("record %1 of type %2 has %3 fields, the layout %4")
                               .arg(r + 1)
                               .arg(block.type)
                               .arg(record.size())
                               .arg(kinds.size());
                }
                ok = false;
                break;
            }
            for (qsizetype f = 0; ok && f < record.size(); ++f) {
                ok = Written(w.Field(kinds[size_t(f)], record[f]), why);
            }
        }
    }
    // The writer has cut the array to what it wrote: a refused block leaves nothing of itself.
    if (!ok) out->truncate(start);
    return ok;
}

inline bool EncodeEnd(const DocEndRecord& end, const QByteArray& program, QByteArray* out,
                      QString* why) {
    DocumentByteWriter w(out);
    if (!Written(w.EndHeader(end), why)) return false;
    w.Bytes(program);
    return true;
}

// The whole file: header, blocks, end record, program bytes; `out` is replaced only on success.
inline bool Serialize(const DocumentImage& image, QByteArray* out, QString* why) {
    QByteArray bytes;
    if (!EncodeHeader(image.header, &bytes, why)) return false;
    for (const DocBlock& block : image.blocks) {
        if (!EncodeBlock(block, &bytes, why)) return false;
    }
    if (!EncodeEnd(image.end, image.program, &bytes, why)) return false;
    *out = std::move(bytes);
    return true;
}

}  // namespace DocumentImageBytes
