/*
 * Turns file bytes into a DocumentImage, and offers block-by-block reading. Parse scans the whole
 * file once with DocumentFileMap, which applies every check. It then materializes each block's
 * records in file order and copies the program bytes that follow the end record.
 * DocumentBlockReader drives a DocumentByteReader directly instead, and Guarded turns each thrown
 * DocumentFormatError into a failed Expected.
 */
#include "document/DocumentCodec.h"

#include <string_view>

#include "document/DocumentByteReader.h"
#include "document/DocumentFileMap.h"
#include "document/DocumentRecordCursor.h"
#include "document/DocumentRecordLayout.h"

namespace {

// Runs one reading step: the failure it threw, if any, is its result.
template <class Step>
Expected<void> Guarded(Step&& step) {
    try {
        step();
        return Success();
    } catch (const DocumentFormatError& failure) {
        return failure;
    }
}

}  // namespace

Expected<DocumentImage> DocumentCodec::Parse(QByteArrayView bytes) {
    const Expected<DocumentFileMap> map = DocumentFileMap::Scan(bytes);
    // A failed scan returns its failure with no partial image.
    if (!map) return map.Error();
    DocumentImage image;
    image.header = map->Header();
    image.blocks.reserve(map->Blocks().size());
    for (const DocumentFileMap::Block& block : map->Blocks()) {
        image.blocks.append(map->Materialize(block));
    }
    image.end = map->End();
    // toByteArray copies the program bytes, so the image holds them itself rather than a view into
    // the input.
    image.program = map->Program().toByteArray();
    return image;
}

DocumentBlockReader::DocumentBlockReader(QByteArrayView bytes)
    : bytes_(bytes), in_(std::make_unique<DocumentByteReader>(bytes)) {}

DocumentBlockReader::~DocumentBlockReader() = default;

Expected<void> DocumentBlockReader::ReadFileHeader(DocFileHeader* header) {
    return Guarded([&] { in_->ReadFileHeader(*header); });
}

Expected<void> DocumentBlockReader::ReadBlockHeader(DocBlock* block, qint16* count) {
    return Guarded([&] { in_->ReadBlockHeader(*block, *count); });
}

Expected<void> DocumentBlockReader::ReadRecords(DocBlock* block, qint16 count) {
    return Guarded([&] {
        const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block->type);
        // Fail throws, so the steps after it never see a negative count or a missing layout.
        if (count < 0) in_->Fail(QStringLiteral("negative record count %1").arg(count));
        if (!layout || !layout->AcceptsVersion(block->version)) {
            in_->Fail(QStringLiteral("no layout for version %1 of record type %2")
                          .arg(block->version)
                          .arg(block->type));
        }
        const std::string_view kinds = layout->Fields(block->version);
        const qsizetype start = in_->Offset();
        // Every bound is checked first without decoding; only then does the cursor decode from the
        // same start, so it stays inside the bytes.
        in_->SkipRecords(kinds, count);
        DocumentRecordCursor r(bytes_, start, kinds);
        block->records.reserve(count);
        for (int row = 0; row < count; ++row) {
            r.Next();
            block->records.append(r.Record());
        }
    });
}

qsizetype DocumentBlockReader::Offset() const { return in_->Offset(); }
