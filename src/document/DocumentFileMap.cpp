#include "document/DocumentFileMap.h"

#include <QSet>

#include "document/DocumentByteReader.h"
#include "document/DocumentRecordLayout.h"
#include "model/modText.h"

namespace {

using ByteReader = DocumentByteReader;

// The netlist names a read has created so far, trimmed and upper-cased as they are keyed.
struct NetlistsSoFar {
    QSet<QString> keys{QStringLiteral("MAIN")};
    int count = 1;  // MAIN
};

void CheckBlock(ByteReader& in, const DocBlock& block, const DocumentRecordLayout& layout,
                qint16 count, const NetlistsSoFar& netlists, qsizetype headerOffset) {
    using Kind = DocumentFormatError::Kind;
    if (layout.OwnerKind() == DocumentRecordLayout::Owner::MainOnly && block.netlistIndex != 0 &&
        count != 0) {
        throw DocumentFormatError::Specific(Kind::NotOnMain, in.Step(), layout.NotOnMainMessage(),
                                            headerOffset);
    }
    if (!layout.AcceptsVersion(block.version)) {
        throw DocumentFormatError::Specific(Kind::UnsupportedVersion, in.Step(),
                                            layout.VersionMessage(), headerOffset);
    }
    if (count < 0) in.Fail(QStringLiteral("negative record count %1").arg(count));
    if (layout.OwnerKind() == DocumentRecordLayout::Owner::EachNetlist &&
        (block.netlistIndex < 0 || block.netlistIndex >= netlists.count)) {
        in.Fail(QStringLiteral("netlist index %1 names no netlist").arg(block.netlistIndex));
    }
    if ((block.type == DocRecordType::PLabel || block.type == DocRecordType::PLabel2) &&
        count > kLabelRows) {
        in.Fail(QStringLiteral("%1 label records, at most %2").arg(count).arg(kLabelRows));
    }
}

}  // namespace

std::optional<DocumentFileMap> DocumentFileMap::Scan(QByteArrayView bytes,
                                                     DocumentFormatError* error) {
    DocumentFileMap map;
    map.bytes_ = bytes;
    try {
        ByteReader in(bytes);
        in.ReadFileHeader(map.header_);
        NetlistsSoFar netlists;
        DocBlock header;
        for (;;) {
            const qsizetype headerOffset = in.Offset();
            qint16 count = 0;
            in.ReadBlockHeader(header, count);

            const DocumentRecordLayout* layout = DocumentRecordLayout::Find(header.type);
            if (!layout) {
                throw DocumentFormatError::Specific(
                    DocumentFormatError::Kind::UnknownType, in.Step(),
                    QStringLiteral("Record type, %1, Not found").arg(header.type), headerOffset);
            }

            if (header.type == DocRecordType::End) {
                if (!layout->AcceptsVersion(header.version)) {
                    throw DocumentFormatError::Specific(
                        DocumentFormatError::Kind::UnsupportedVersion, in.Step(),
                        layout->VersionMessage(), headerOffset);
                }
                map.end_.version = header.version;
                map.end_.reserved = header.reserved;
                map.end_.count = count;
                map.end_.netlistIndex = header.netlistIndex;
                map.end_.reservedText = header.reservedText;
                map.program_ = in.Rest();
                break;
            }

            CheckBlock(in, header, *layout, count, netlists, headerOffset);
            const Block block{header.type,         header.version, header.reserved, count,
                              header.netlistIndex, headerOffset,   in.Offset()};
            in.SkipRecords(layout->Fields(header.version), count);

            if (header.type == DocRecordType::NetlistDirectory) {
                DocumentRecordCursor r = map.Records(block);
                for (int row = 0; row < count; ++row) {
                    r.Next();
                    const QString key = UTrim(r.Text(2));
                    if (key.isEmpty()) in.Fail(QStringLiteral("a netlist without a name"));
                    if (netlists.keys.contains(key)) {
                        in.Fail(QStringLiteral("netlist %1 is listed twice").arg(key));
                    }
                    netlists.keys.insert(key);
                    ++netlists.count;
                }
            }
            map.blocks_.append(block);
        }
    } catch (const DocumentFormatError& failure) {
        if (error) *error = failure;
        return std::nullopt;
    }
    if (error) *error = DocumentFormatError();
    return map;
}

DocumentRecordCursor DocumentFileMap::Records(const Block& block,
                                              DocumentTextDecoder* texts) const {
    const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
    return DocumentRecordCursor(bytes_, block.recordsOffset, layout->Fields(block.version), texts,
                                block.count);
}

DocBlock DocumentFileMap::Materialize(const Block& block) const {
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
