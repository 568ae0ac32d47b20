/*
 * Reads the file header and record headers and passes over record bodies, all through one
 * position, pos_. That position only moves forward through Take, which checks each length against
 * the bytes left before handing out a pointer. Every failure is a DocumentFormatError that carries
 * the current step and the offset. ReadBlockHeader sets the step from the record type's layout.
 * part_ notes whether the file header, a record header or records were being read, so CutPlace can
 * say where a short file was cut. Once PassOverReservedTexts has been given a list, the headers'
 * reserved texts are skipped undecoded and their byte spans are collected instead.
 */
#include "document/DocumentByteReader.h"

#include <array>
#include <cstring>

#include "document/DocumentRecordLayout.h"
#include "platform/Cp1252.h"

// Builds the error at the current step and offset; a non-empty damage text is added as the user's
// description.
void DocumentByteReader::Fail(const QString& detail, const QString& damage) const {
    DocumentFormatError error = DocumentFormatError::ReadFailure(step_, detail, pos_);
    if (!damage.isEmpty()) error.Damaged(damage);
    throw error;
}

QString DocumentByteReader::CutPlace() const {
    // Any step other than the initial "start" means a record type has been named, so the place can
    // name it.
    const bool started = step_ != QLatin1String("start");
    switch (part_) {
        case Part::FileHeader:
            return QStringLiteral("ends early, inside its header");
        case Part::RecordHeader:
            // The step is still the table before: the next one had not begun.
            return started ? QStringLiteral("ends early, just after the %1").arg(step_)
                           : QStringLiteral("ends early, just after its header");
        case Part::Records:
            break;
    }
    return started ? QStringLiteral("ends early, inside the %1").arg(step_)
                   : QStringLiteral("ends early");
}

const unsigned char* DocumentByteReader::Take(qsizetype n, const char* what) {
    // Compares n with the bytes left rather than pos_ + n with size_, so a large n cannot
    // overflow. A shortfall is marked CutShort, which DocumentFileMap::Scan uses to keep its
    // progress for a later scan.
    if (n > size_ - pos_) {
        throw DocumentFormatError::ReadFailure(
            step_,
            QStringLiteral("%1 runs past the end of the file (%2 bytes needed, %3 left)")
                .arg(QLatin1String(what))
                .arg(n)
                .arg(size_ - pos_),
            pos_)
            .Damaged(CutPlace())
            .CutShort();
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data_ + pos_);
    pos_ += n;
    return p;
}

qint16 DocumentByteReader::Int16(const char* what) {
    const unsigned char* p = Take(2, what);
    // Little-endian: the bytes 0x34, 0x12 give 0x1234. The unsigned value is then reinterpreted,
    // so 0xFF, 0xFF reads as -1.
    return qint16(quint16(p[0] | (p[1] << 8)));
}

qint32 DocumentByteReader::Int32(const char* what) {
    const unsigned char* p = Take(4, what);
    return qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) |
                  (quint32(p[3]) << 24));
}

double DocumentByteReader::Double(const char* what) {
    const unsigned char* p = Take(8, what);
    quint64 bits = 0;
    // Builds the bits from the last byte to the first, so p[0] lands in the lowest bits on any
    // host; memcpy then reuses the bit pattern as a double.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString DocumentByteReader::Text(const char* what) {
    // The length is read signed and then widened unsigned, so a length field of 0xFFFF means 65535
    // bytes, not -1.
    const quint16 length = quint16(Int16(what));
    const unsigned char* p = Take(length, what);
    return Cp1252::Decode(QByteArrayView(reinterpret_cast<const char*>(p), length));
}

QString DocumentByteReader::ReservedText(const char* what) {
    // With no span list, the reserved text is decoded like any other text.
    if (!reservedSpans_) return Text(what);
    const quint16 length = quint16(Int16(what));
    Take(length, what);
    // pos_ has already moved past the text, so the span starts length bytes back. An empty text
    // adds no span.
    if (length > 0) reservedSpans_->append({pos_ - length, length});
    return QString();
}

QByteArrayView DocumentByteReader::Rest() {
    const QByteArrayView rest(data_ + pos_, size_ - pos_);
    // Leaves the reader at the end, so any later read fails as cut short.
    pos_ = size_;
    return rest;
}

void DocumentByteReader::ReadFileHeader(DocFileHeader& h) {
    // While part_ is FileHeader, a cut is reported as inside the header; part_ returns to Records
    // only after the last header field.
    part_ = Part::FileHeader;
    h.versionText = Text("the version text");
    h.releaseText = Text("the release text");
    h.reserved = Int16("the file header");
    h.lastCompileDate = Double("the file header");
    h.changedSinceCompile = Int16("the file header");
    h.reservedText = ReservedText("the file header");
    part_ = Part::Records;
}

void DocumentByteReader::ReadBlockHeader(DocBlock& block, qint16& count) {
    block.records.clear();
    // A cut here is reported relative to the previous step, because the new type is not known
    // until the header has been read.
    part_ = Part::RecordHeader;
    block.type = Int16("a record header");
    block.version = Int16("a record header");
    block.reserved = Int16("a record header");
    count = Int16("a record header");
    block.netlistIndex = Int16("a record header");
    block.reservedText = ReservedText("a record header");
    // An unknown type leaves the step as it was; the caller reports it.
    if (const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type)) {
        SetStep(layout->StepText());
    }
    part_ = Part::Records;
}

void DocumentByteReader::SkipRecords(std::string_view kinds, int count) {
    // The record as runs of fixed fields, each run followed by a text or by the record's end.
    struct Run {
        qsizetype fixed = 0;
        bool text = false;
    };
    // Fixed sizes are summed into runs, and each run is closed by a text field (size 0). For
    // example, the kinds h, i, t, d become a 6-byte run ending in a text, then an 8-byte run.
    std::array<Run, 32> runs{};
    size_t runCount = 0;
    for (char kind : kinds) {
        const int size = DocumentRecordLayout::FieldSize(kind);
        runs[runCount].fixed += size;
        if (size == 0) runs[runCount++].text = true;
    }
    // A trailing run with fixed bytes still counts; a record that ends in a text has already
    // closed its last run.
    if (runs[runCount].fixed != 0) ++runCount;

    // The most bytes a record can take: while that much is left, no field needs a check.
    qsizetype longest = 0;
    for (size_t i = 0; i < runCount; ++i) {
        // Each text can claim its 2-byte length plus up to 65535 bytes. For the example above,
        // longest is 6 + 2 + 65535 + 8 = 65551.
        longest += runs[i].fixed + (runs[i].text ? 2 + 0xFFFF : 0);
    }

    const unsigned char* data = reinterpret_cast<const unsigned char*>(data_);
    for (int row = 0; row < count; ++row) {
        qsizetype pos = pos_;
        // With at least longest bytes left, the record fits whatever its text lengths say, so only
        // those lengths are read.
        if (size_ - pos >= longest) {
            for (size_t i = 0; i < runCount; ++i) {
                pos += runs[i].fixed;
                if (runs[i].text) pos += 2 + (data[pos] | (data[pos + 1] << 8));
            }
            pos_ = pos;
            continue;
        }
        // Near the end each field is checked; a record that does not lie inside the file is
        // walked again field by field, for the error of the field that runs past the end.
        bool inside = true;
        for (size_t i = 0; i < runCount && inside; ++i) {
            const Run& run = runs[i];
            inside = run.fixed <= size_ - pos;
            if (!inside) break;
            pos += run.fixed;
            if (!run.text) continue;
            inside = size_ - pos >= 2;
            if (!inside) break;
            const qsizetype n = 2 + (data[pos] | (data[pos + 1] << 8));
            inside = n <= size_ - pos;
            pos += n;
        }
        if (inside) {
            pos_ = pos;
            continue;
        }
        // pos_ still holds the record's start, so Take walks the record again and throws at the
        // first field that does not fit, with that field's message.
        for (char kind : kinds) {
            switch (kind) {
                case 'h':
                    Take(2, "a 16-bit field");
                    break;
                case 'i':
                    Take(4, "a 32-bit field");
                    break;
                case 'd':
                    Take(8, "a double field");
                    break;
                default:
                    Take(quint16(Int16("a text")), "a text");
                    break;
            }
        }
    }
}
