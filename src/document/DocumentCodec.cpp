#include "document/DocumentCodec.h"

#include <QSet>
#include <cstring>
#include <string_view>

#include "document/DocumentByteWriter.h"
#include "document/DocumentRecordLayout.h"
#include "model/modText.h"
#include "platform/Cp1252.h"

namespace {

// Thrown inside the parser only; Parse turns it into its result.
struct ParseFailure {
    DocumentFormatError error;
};

}  // namespace

// Reads little-endian values from the file bytes, never past the end.
class DocumentByteReader {
public:
    explicit DocumentByteReader(QByteArrayView bytes) : data_(bytes.data()), size_(bytes.size()) {}

    qsizetype Offset() const { return pos_; }
    qsizetype Remaining() const { return size_ - pos_; }
    void SetStep(const QString& step) { step_ = step; }
    const QString& Step() const { return step_; }

    [[noreturn]] void Fail(const QString& detail) const {
        throw ParseFailure{DocumentFormatError::ReadFailure(step_, detail, pos_)};
    }

    qint16 Int16(const char* what) {
        const unsigned char* p = Take(2, what);
        return qint16(quint16(p[0] | (p[1] << 8)));
    }
    quint16 UInt16(const char* what) { return quint16(Int16(what)); }
    qint32 Int32(const char* what) {
        const unsigned char* p = Take(4, what);
        return qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) |
                      (quint32(p[3]) << 24));
    }
    double Double(const char* what) {
        const unsigned char* p = Take(8, what);
        quint64 bits = 0;
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QString Text(const char* what) {
        const quint16 length = UInt16(what);
        const unsigned char* p = Take(length, what);
        return Cp1252::Decode(QByteArrayView(reinterpret_cast<const char*>(p), length));
    }
    QByteArray Rest() {
        QByteArray rest(data_ + pos_, size_ - pos_);
        pos_ = size_;
        return rest;
    }

private:
    const unsigned char* Take(qsizetype n, const char* what) {
        if (n > size_ - pos_) {
            Fail(QStringLiteral("%1 runs past the end of the file (%2 bytes needed, %3 left)")
                     .arg(QLatin1String(what))
                     .arg(n)
                     .arg(size_ - pos_));
        }
        const unsigned char* p = reinterpret_cast<const unsigned char*>(data_ + pos_);
        pos_ += n;
        return p;
    }

    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
    QString step_ = QStringLiteral("start");
};

namespace {

using ByteReader = DocumentByteReader;

DocRecord ReadRecord(ByteReader& in, std::string_view kinds) {
    DocRecord record;
    record.reserve(qsizetype(kinds.size()));
    for (char kind : kinds) {
        switch (kind) {
            case 'h':
                record.append(DocValue(in.Int16("a 16-bit field")));
                break;
            case 'i':
                record.append(DocValue(in.Int32("a 32-bit field")));
                break;
            case 'd':
                record.append(DocValue(in.Double("a double field")));
                break;
            default:
                record.append(DocValue(in.Text("a text")));
                break;
        }
    }
    return record;
}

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
        throw ParseFailure{DocumentFormatError::Specific(Kind::NotOnMain, in.Step(),
                                                         layout.NotOnMainMessage(), headerOffset)};
    }
    if (!layout.AcceptsVersion(block.version)) {
        throw ParseFailure{DocumentFormatError::Specific(Kind::UnsupportedVersion, in.Step(),
                                                         layout.VersionMessage(), headerOffset)};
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

void ReadFileHeader(ByteReader& in, DocFileHeader& h) {
    h.versionText = in.Text("the version text");
    h.releaseText = in.Text("the release text");
    h.reserved = in.Int16("the file header");
    h.lastCompileDate = in.Double("the file header");
    h.changedSinceCompile = in.Int16("the file header");
    h.reservedText = in.Text("the file header");
}

// A document record header; the step becomes the type's once the type is known.
void ReadBlockHeader(ByteReader& in, DocBlock& block, qint16& count) {
    block.records.clear();
    block.type = in.Int16("a record header");
    block.version = in.Int16("a record header");
    block.reserved = in.Int16("a record header");
    count = in.Int16("a record header");
    block.netlistIndex = in.Int16("a record header");
    block.reservedText = in.Text("a record header");
    if (const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type)) {
        in.SetStep(layout->StepText());
    }
}

// The block's Count records in the layout of its type and version.
void ReadRecords(ByteReader& in, DocBlock& block, qint16 count) {
    const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
    if (count < 0) in.Fail(QStringLiteral("negative record count %1").arg(count));
    if (!layout || !layout->AcceptsVersion(block.version)) {
        in.Fail(QStringLiteral("no layout for version %1 of record type %2")
                    .arg(block.version)
                    .arg(block.type));
    }
    const std::string_view kinds = layout->Fields(block.version);
    block.records.reserve(count);
    for (int row = 0; row < count; ++row) block.records.append(ReadRecord(in, kinds));
}

DocumentImage ParseImage(QByteArrayView bytes) {
    ByteReader in(bytes);
    DocumentImage image;
    ReadFileHeader(in, image.header);

    NetlistsSoFar netlists;
    for (;;) {
        const qsizetype headerOffset = in.Offset();
        DocBlock block;
        qint16 count = 0;
        ReadBlockHeader(in, block, count);

        const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
        if (!layout) {
            throw ParseFailure{DocumentFormatError::Specific(
                DocumentFormatError::Kind::UnknownType, in.Step(),
                QStringLiteral("Record type, %1, Not found").arg(block.type), headerOffset)};
        }

        if (block.type == DocRecordType::End) {
            if (!layout->AcceptsVersion(block.version)) {
                throw ParseFailure{DocumentFormatError::Specific(
                    DocumentFormatError::Kind::UnsupportedVersion, in.Step(),
                    layout->VersionMessage(), headerOffset)};
            }
            image.end.version = block.version;
            image.end.reserved = block.reserved;
            image.end.count = count;
            image.end.netlistIndex = block.netlistIndex;
            image.end.reservedText = block.reservedText;
            image.program = in.Rest();
            return image;
        }

        CheckBlock(in, block, *layout, count, netlists, headerOffset);
        ReadRecords(in, block, count);

        if (block.type == DocRecordType::NetlistDirectory) {
            for (const DocRecord& record : block.records) {
                const QString key = UTrim(std::get<QString>(record[2]));
                if (key.isEmpty()) in.Fail(QStringLiteral("a netlist without a name"));
                if (netlists.keys.contains(key)) {
                    in.Fail(QStringLiteral("netlist %1 is listed twice").arg(key));
                }
                netlists.keys.insert(key);
                ++netlists.count;
            }
        }
        image.blocks.append(std::move(block));
    }
}

// Runs one reading step; a failure becomes *error and false.
template <class Step>
bool Guarded(Step&& step, DocumentFormatError* error) {
    try {
        step();
        if (error) *error = DocumentFormatError();
        return true;
    } catch (const ParseFailure& failure) {
        if (error) *error = failure.error;
        return false;
    }
}

}  // namespace

std::optional<DocumentImage> DocumentCodec::Parse(QByteArrayView bytes,
                                                  DocumentFormatError* error) {
    try {
        DocumentImage image = ParseImage(bytes);
        if (error) *error = DocumentFormatError();
        return image;
    } catch (const ParseFailure& failure) {
        if (error) *error = failure.error;
        return std::nullopt;
    }
}

DocumentBlockReader::DocumentBlockReader(QByteArrayView bytes)
    : in_(std::make_unique<DocumentByteReader>(bytes)) {}

DocumentBlockReader::~DocumentBlockReader() = default;

bool DocumentBlockReader::ReadFileHeader(DocFileHeader* header, DocumentFormatError* error) {
    return Guarded([&] { ::ReadFileHeader(*in_, *header); }, error);
}

bool DocumentBlockReader::ReadBlockHeader(DocBlock* block, qint16* count,
                                          DocumentFormatError* error) {
    return Guarded([&] { ::ReadBlockHeader(*in_, *block, *count); }, error);
}

bool DocumentBlockReader::ReadRecords(DocBlock* block, qint16 count, DocumentFormatError* error) {
    return Guarded([&] { ::ReadRecords(*in_, *block, count); }, error);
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
    bool ok = w.BlockHeader(block.type, block.version, block.reserved,
                            qint16(block.records.size()), block.netlistIndex, block.reservedText,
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
