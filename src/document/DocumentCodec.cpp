#include "document/DocumentCodec.h"

#include <string_view>

#include "document/DocumentByteReader.h"
#include "document/DocumentByteWriter.h"
#include "document/DocumentFileMap.h"
#include "document/DocumentRecordCursor.h"
#include "document/DocumentRecordLayout.h"

namespace {

// Runs one reading step; a failure becomes *error and false.
template <class Step>
bool Guarded(Step&& step, DocumentFormatError* error) {
    try {
        step();
        if (error) *error = DocumentFormatError();
        return true;
    } catch (const DocumentFormatError& failure) {
        if (error) *error = failure;
        return false;
    }
}

}  // namespace

std::optional<DocumentImage> DocumentCodec::Parse(QByteArrayView bytes,
                                                  DocumentFormatError* error) {
    const std::optional<DocumentFileMap> map = DocumentFileMap::Scan(bytes, error);
    if (!map) return std::nullopt;
    DocumentImage image;
    image.header = map->Header();
    image.blocks.reserve(map->Blocks().size());
    for (const DocumentFileMap::Block& block : map->Blocks()) {
        image.blocks.append(map->Materialize(block));
    }
    image.end = map->End();
    image.program = map->Program().toByteArray();
    return image;
}

DocumentBlockReader::DocumentBlockReader(QByteArrayView bytes)
    : bytes_(bytes), in_(std::make_unique<DocumentByteReader>(bytes)) {}

DocumentBlockReader::~DocumentBlockReader() = default;

bool DocumentBlockReader::ReadFileHeader(DocFileHeader* header, DocumentFormatError* error) {
    return Guarded([&] { in_->ReadFileHeader(*header); }, error);
}

bool DocumentBlockReader::ReadBlockHeader(DocBlock* block, qint16* count,
                                          DocumentFormatError* error) {
    return Guarded([&] { in_->ReadBlockHeader(*block, *count); }, error);
}

bool DocumentBlockReader::ReadRecords(DocBlock* block, qint16 count, DocumentFormatError* error) {
    return Guarded(
        [&] {
            const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block->type);
            if (count < 0) in_->Fail(QStringLiteral("negative record count %1").arg(count));
            if (!layout || !layout->AcceptsVersion(block->version)) {
                in_->Fail(QStringLiteral("no layout for version %1 of record type %2")
                              .arg(block->version)
                              .arg(block->type));
            }
            const std::string_view kinds = layout->Fields(block->version);
            const qsizetype start = in_->Offset();
            in_->SkipRecords(kinds, count);
            DocumentRecordCursor r(bytes_, start, kinds);
            block->records.reserve(count);
            for (int row = 0; row < count; ++row) {
                r.Next();
                block->records.append(r.Record());
            }
        },
        error);
}

qsizetype DocumentBlockReader::Offset() const { return in_->Offset(); }

bool DocumentCodec::EncodeHeader(const DocFileHeader& header, QByteArray* out, QString* why) {
    return DocumentByteWriter(out).FileHeader(header, why);
}

bool DocumentCodec::EncodeBlock(const DocBlock& block, QByteArray* out, QString* why) {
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
    if (block.records.size() > kMaxRecords) {
        if (why) {
            *why = QStringLiteral("%1 records in one block, at most %2")
                       .arg(block.records.size())
                       .arg(kMaxRecords);
        }
        return false;
    }
    const std::string_view kinds = layout->Fields(block.version);
    DocumentByteWriter w(out);
    const qsizetype start = w.Size();
    bool ok = w.BlockHeader(block.type, block.version, block.reserved, qint16(block.records.size()),
                            block.netlistIndex, block.reservedText, why);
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
            ok = w.Field(kinds[size_t(f)], record[f], why);
        }
    }
    if (!ok) w.Truncate(start);
    return ok;
}

bool DocumentCodec::EncodeEnd(const DocEndRecord& end, const QByteArray& program, QByteArray* out,
                              QString* why) {
    DocumentByteWriter w(out);
    if (!w.EndHeader(end, why)) return false;
    w.Bytes(program);
    return true;
}

bool DocumentCodec::Serialize(const DocumentImage& image, QByteArray* out, QString* why) {
    QByteArray bytes;
    if (!EncodeHeader(image.header, &bytes, why)) return false;
    for (const DocBlock& block : image.blocks) {
        if (!EncodeBlock(block, &bytes, why)) return false;
    }
    if (!EncodeEnd(image.end, image.program, &bytes, why)) return false;
    *out = std::move(bytes);
    return true;
}
