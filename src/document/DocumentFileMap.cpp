/*
 * Scans a document file once, checking every header and bound, and records where each block's
 * header and records lie instead of decoding them. Records are decoded later through cursors over
 * the same bytes, and Materialize turns one block into a DocBlock. Netlist directory blocks are
 * decoded during the scan, because each later block's NetlistIndex is checked against how many
 * netlists have been named so far. A Progress lets a scan of a file that was cut short resume: it
 * saves the blocks already checked, the netlist names, and the offset and step of the cut block,
 * and the next scan continues there through GoOnAt. While reserved texts are being passed over,
 * the progress is left as the scan found it.
 */
#include "document/DocumentFileMap.h"

#include <QSet>

#include "document/DocumentByteReader.h"
#include "document/DocumentRecordLayout.h"
#include "model/modText.h"

namespace {

using ByteReader = DocumentByteReader;

// A block of a layout version this reader does not know.
DocumentFormatError UnreadableLayout(const ByteReader& in, const DocumentRecordLayout& layout,
                                     qint16 version, qsizetype headerOffset) {
    // The failure points at the block's header offset, not at where the reader stopped.
    return DocumentFormatError::Specific(DocumentFormatError::Kind::UnsupportedVersion, in.Step(),
                                         layout.VersionMessage(), headerOffset)
        .Damaged(QStringLiteral("holds its %1 in a layout (version %2) that this edition of "
                                "VORN-QEX cannot read: it was saved by another edition, or it "
                                "is damaged")
                     .arg(in.Step())
                     .arg(version));
}

// `netlists`: how many the directory has named so far, MAIN included.
void CheckBlock(ByteReader& in, const DocBlock& block, const DocumentRecordLayout& layout,
                qint16 count, int netlists, qsizetype headerOffset) {
    using Kind = DocumentFormatError::Kind;
    // A MAIN-only block on another netlist counts as damage only when it holds records; an empty
    // one passes.
    if (layout.OwnerKind() == DocumentRecordLayout::Owner::MainOnly && block.netlistIndex != 0 &&
        count != 0) {
        throw DocumentFormatError::Specific(Kind::NotOnMain, in.Step(), layout.NotOnMainMessage(),
                                            headerOffset)
            .Damaged(QStringLiteral("is damaged: its %1 belongs to a netlist other than MAIN")
                         .arg(in.Step()));
    }
    if (!layout.AcceptsVersion(block.version)) {
        throw UnreadableLayout(in, layout, block.version, headerOffset);
    }
    if (count < 0) {
        // The 16 bits of a count above 32,767 read as a negative number.
        in.Fail(QStringLiteral("negative record count %1").arg(count),
                QStringLiteral("is damaged: its %1 claims %2 rows, more than the 32767 a table "
                               "can hold")
                    .arg(in.Step())
                    .arg(quint16(count)));
    }
    // Index 0 is MAIN. With netlists at 3, indexes 0 to 2 pass and 3 fails.
    if (layout.OwnerKind() == DocumentRecordLayout::Owner::EachNetlist &&
        (block.netlistIndex < 0 || block.netlistIndex >= netlists)) {
        in.Fail(QStringLiteral("netlist index %1 names no netlist").arg(block.netlistIndex),
                QStringLiteral("is damaged: its %1 belongs to a netlist that the file does not "
                               "list")
                    .arg(in.Step()));
    }
    // Both label record types share the kLabelRows limit.
    if ((block.type == DocRecordType::PLabel || block.type == DocRecordType::PLabel2) &&
        count > kLabelRows) {
        in.Fail(QStringLiteral("%1 label records, at most %2").arg(count).arg(kLabelRows),
                QStringLiteral("is damaged: its %1 claims %2 labels, more than the %3 a label "
                               "command can hold")
                    .arg(in.Step())
                    .arg(count)
                    .arg(kLabelRows));
    }
}

}  // namespace

Expected<DocumentFileMap> DocumentFileMap::Scan(QByteArrayView bytes, QList<DocSpan>* reserved,
                                                Progress* progress) {
    // Without a caller's progress, a fresh one starts the scan from the file header.
    Progress fresh;
    Progress& from = progress ? *progress : fresh;
    DocumentFileMap map;
    map.bytes_ = bytes;
    map.header_ = from.header;
    map.blocks_ = std::move(from.blocks);
    // Blocks from an earlier scan come first; blocksBefore marks where this scan's own blocks
    // begin.
    const qsizetype blocksBefore = map.blocks_.size();
    const qsizetype spansBefore = reserved ? reserved->size() : 0;
    // The netlists the directory has named: the progress keeps those of the blocks before it.
    QSet<QString> netlistKeys = from.netlistKeys;
    int netlists = from.netlists;
    // Where the block being scanned starts, and the step before it.
    qsizetype blockStart = from.offset;
    QString stepBefore = from.step;
    // The progress as the scan found it, for a scan that passed over reserved texts.
    const auto keepAsFound = [&](QList<Block> blocks) {
        // Drops the blocks this scan added, so the caller's progress holds only the blocks it
        // already had.
        blocks.resize(blocksBefore);
        from.blocks = std::move(blocks);
    };
    try {
        ByteReader in(bytes);
        in.PassOverReservedTexts(reserved);
        // An offset of 0 means no earlier scan got past the file header.
        if (from.offset == 0) {
            in.ReadFileHeader(map.header_);
        } else {
            in.GoOnAt(from.offset, from.step);
        }
        DocBlock header;
        for (;;) {
            const qsizetype headerOffset = in.Offset();
            // Saved before the header is read, so a cut inside it resumes at this header with the
            // step that was current before it.
            blockStart = headerOffset;
            stepBefore = in.Step();
            qint16 count = 0;
            in.ReadBlockHeader(header, count);

            const DocumentRecordLayout* layout = DocumentRecordLayout::Find(header.type);
            if (!layout) {
                throw DocumentFormatError::Specific(
                    DocumentFormatError::Kind::UnknownType, in.Step(),
                    QStringLiteral("Record type, %1, Not found").arg(header.type), headerOffset)
                    .Damaged(QStringLiteral("holds a kind of record (type %1) that this edition "
                                            "of VORN-QEX does not know: it was saved by another "
                                            "edition, or it is damaged")
                                 .arg(header.type));
            }

            // The end record closes the scan: its header goes to end_, and every byte after it is
            // the program, whatever its count says.
            if (header.type == DocRecordType::End) {
                if (!layout->AcceptsVersion(header.version)) {
                    throw UnreadableLayout(in, *layout, header.version, headerOffset);
                }
                map.end_.version = header.version;
                map.end_.reserved = header.reserved;
                map.end_.count = count;
                map.end_.netlistIndex = header.netlistIndex;
                map.end_.reservedText = header.reservedText;
                // programOffset_ lets Rebase slice the program again over new bytes.
                map.programOffset_ = in.Offset();
                map.program_ = in.Rest();
                break;
            }

            CheckBlock(in, header, *layout, count, netlists, headerOffset);
            // The block keeps its header offset and the start of its records, taken before
            // SkipRecords moves past them.
            const Block block{header.type,         header.version, header.reserved, count,
                              header.netlistIndex, headerOffset,   in.Offset()};
            in.SkipRecords(layout->Fields(header.version), count);

            // Each directory row names one more netlist; a blank or repeated name is damage, and
            // the netlists count grows for later blocks.
            if (header.type == DocRecordType::NetlistDirectory) {
                DocumentRecordCursor r = map.Records(block);
                for (int row = 0; row < count; ++row) {
                    r.Next();
                    const QString key = UTrim(r.Text(DocField::Directory::Name));
                    if (key.isEmpty()) {
                        in.Fail(QStringLiteral("a netlist without a name"),
                                QStringLiteral("is damaged: it lists a netlist without a name"));
                    }
                    if (netlistKeys.contains(key)) {
                        in.Fail(
                            QStringLiteral("netlist %1 is listed twice").arg(key),
                            QStringLiteral("is damaged: it lists the netlist %1 twice").arg(key));
                    }
                    netlistKeys.insert(key);
                    ++netlists;
                }
            }
            map.blocks_.append(block);
        }
    } catch (const DocumentFormatError& failure) {
        const bool passedOver = reserved && reserved->size() > spansBefore;
        // The progress is kept only for a file that was cut short, with no reserved spans
        // collected, at a block past the file header. A cut inside the file header leaves
        // blockStart at 0, so the next scan starts over.
        if (failure.IsCutShort() && !passedOver && blockStart > 0) {
            // The blocks before the one cut short stand: the next scan goes on from it.
            from.header = map.header_;
            from.blocks = std::move(map.blocks_);
            from.netlistKeys = std::move(netlistKeys);
            from.netlists = netlists;
            from.offset = blockStart;
            from.step = stepBefore;
        } else {
            keepAsFound(std::move(map.blocks_));
        }
        return failure;
    }
    // A scan that collected spans leaves the progress as it was. Otherwise a complete scan clears
    // it, since nothing remains to resume.
    if (reserved && reserved->size() > spansBefore) {
        keepAsFound(map.blocks_);
    } else {
        from = Progress();
    }
    return map;
}

void DocumentFileMap::Rebase(QByteArrayView bytes) {
    bytes_ = bytes;
    // The program is sliced again at the same offset within the new bytes.
    program_ = bytes.sliced(programOffset_);
}

DocumentRecordCursor DocumentFileMap::Records(const Block& block,
                                              DocumentTextDecoder* texts) const {
    const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
    return DocumentRecordCursor(bytes_, block.recordsOffset, layout->Fields(block.version), texts,
                                block.count, letGo_);
}

DocBlock DocumentFileMap::Materialize(const Block& block) const {
    // A reader over the bytes from the block's header reads the header again to fill the
    // DocBlock's header fields; the records come from a cursor over the whole bytes.
    ByteReader in(bytes_.sliced(block.headerOffset));
    DocBlock out;
    qint16 count = 0;
    in.ReadBlockHeader(out, count);
    out.records.reserve(block.count);
    DocumentRecordCursor r = Records(block);
    for (int row = 0; row < block.count; ++row) {
        r.Next();
        out.records.append(r.Record());
    }
    return out;
}
