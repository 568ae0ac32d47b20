#include "document/DocumentCodec.h"

#include <string_view>

#include "document/DocumentByteReader.h"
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

Expected<DocumentImage> DocumentCodec::Parse(QByteArrayView bytes) {
    DocumentFormatError error;
    const std::optional<DocumentFileMap> map = DocumentFileMap::Scan(bytes, &error);
    if (!map) return error;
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
