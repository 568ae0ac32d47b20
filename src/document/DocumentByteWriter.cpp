/*
 * Writes document fields into a QByteArray used as a growable buffer. size_ counts the bytes
 * written, while Room enlarges the array ahead of them; the array is cut back only in Finish,
 * which the destructor runs. base_ caches the array's data pointer and is refreshed after every
 * resize. In streaming mode, Flush hands the buffer to the device and restarts size_ at zero.
 * After a device write fails, later flushes drop their bytes and the errno from the failed write
 * is kept. The header writers cut back to where they began when a text is refused.
 */
#include "document/DocumentByteWriter.h"

#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "document/DocumentRecordLayout.h"
#include "platform/Cp1252.h"

namespace {

// Names the kind for WrongKind's message. Any kind other than 'h', 'i' or 'd' counts as a text, as
// it does in Field.
const char* KindName(char kind) {
    switch (kind) {
        case 'h':
            return "a 16-bit integer";
        case 'i':
            return "a 32-bit integer";
        case 'd':
            return "a double";
        default:
            return "a text";
    }
}

// A field or header that cannot be written: the reason; the writer at work adds its step.
Failure Refused(const QString& why) {
    return Failure::AtStep(Failure::Kind::WriteFailure, QString(), why);
}

// Low byte first: 0x1234 is stored as 0x34, 0x12.
void Put16(char* p, quint16 v) {
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

}  // namespace

DocumentByteWriter::DocumentByteWriter(QByteArray* out)
    : out_(out), base_(out->data()), size_(out->size()) {}

DocumentByteWriter::DocumentByteWriter(QByteArray* buffer, QIODevice* device)
    : DocumentByteWriter(buffer) {
    device_ = device;
    // Starts with a chunk plus a quarter, so the buffer can pass kChunk between flushes before it
    // has to grow.
    Reserve(kChunk + kChunk / 4);
}

DocumentByteWriter::~DocumentByteWriter() { Finish(); }

bool DocumentByteWriter::Flush() {
    if (device_ && size_ > 0) {
        if (!deviceFailed_) {
            // errno is cleared first, so a failure that sets none is reported as 0.
            errno = 0;
            deviceFailed_ = device_->write(base_, size_) != size_;
            // The system's reason, before anything else can change it.
            if (deviceFailed_) deviceError_ = errno;
        }
        // The bytes are dropped even after a failure, so the window does not keep growing.
        size_ = 0;
    }
    return !deviceFailed_;
}

void DocumentByteWriter::Finish() {
    // Nothing is done when the array already ends at what was written.
    if (out_->size() != size_) {
        out_->resize(size_);
        base_ = out_->data();
    }
}

void DocumentByteWriter::Reserve(qsizetype more) {
    if (out_->size() < size_ + more) {
        out_->resize(size_ + more);
        base_ = out_->data();
    }
}

char* DocumentByteWriter::Room(qsizetype n) {
    if (out_->size() - size_ < n) {
        // Grows by half again at least, so that appending costs no copy per field.
        out_->resize(std::max(size_ + n, out_->size() + out_->size() / 2 + 4096));
        base_ = out_->data();
    }
    return base_ + size_;
}

void DocumentByteWriter::Int16(qint16 value) {
    Put16(Room(2), quint16(value));
    size_ += 2;
}

void DocumentByteWriter::Int32(qint32 value) {
    const quint32 v = quint32(value);
    char* p = Room(4);
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
    size_ += 4;
}

void DocumentByteWriter::Double(double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char* p = Room(8);
    for (int i = 0; i < 8; ++i) p[i] = char((bits >> (8 * i)) & 0xFF);
    size_ += 8;
}

qsizetype DocumentByteWriter::PutText(QStringView text) {
    // Encoded straight after its length field: no text of its own per field.
    char* p = Room(2 + text.size());
    const qsizetype n = Cp1252::EncodeInto(text, p + 2);
    // Over the limit, size_ is left unchanged, so the encoded bytes are not counted as written and
    // the next field writes over them.
    if (n > kMaxText) return n;
    // The length is written after encoding, because it must hold the encoded size.
    Put16(p, quint16(n));
    size_ += 2 + n;
    return n;
}

Failure DocumentByteWriter::TextTooLong(qsizetype bytes) {
    return Refused(QStringLiteral("a text of %1 bytes is longer than 65535").arg(bytes));
}

Failure DocumentByteWriter::WrongKind(char kind) {
    return Refused(
        QStringLiteral("a field that should be %1 holds another kind").arg(KindName(kind)));
}

void DocumentByteWriter::Bytes(QByteArrayView bytes) {
    if (bytes.isEmpty()) return;
    std::memcpy(Room(bytes.size()), bytes.data(), size_t(bytes.size()));
    size_ += bytes.size();
}

Expected<void> DocumentByteWriter::FileHeader(const DocFileHeader& header) {
    const qsizetype start = size_;
    Expected<void> written = Text(header.versionText);
    if (written) written = Text(header.releaseText);
    if (written) {
        Int16(header.reserved);
        Double(header.lastCompileDate);
        Int16(header.changedSinceCompile);
        written = Text(header.reservedText);
    }
    // On a refused text, the fields already appended are dropped back to where the header began.
    if (!written) Truncate(start);
    return written;
}

Expected<void> DocumentByteWriter::BlockHeader(qint16 type, qint16 version, qint16 reserved,
                                               qint16 count, qint16 netlistIndex,
                                               QStringView reservedText) {
    for (qint16 value : {type, version, reserved, count, netlistIndex}) Int16(value);
    Expected<void> written = Text(reservedText);
    // The five 16-bit fields take 10 bytes, and a refused text writes nothing of its own, so
    // stepping back 10 removes the whole header.
    if (!written) Truncate(size_ - 10);
    return written;
}

Expected<void> DocumentByteWriter::EndHeader(const DocEndRecord& end) {
    return BlockHeader(DocRecordType::End, end.version, end.reserved, end.count, end.netlistIndex,
                       end.reservedText);
}

void DocumentByteWriter::Truncate(qsizetype size) {
    // Only shrinks: a size at or beyond what is written changes nothing.
    if (size < size_) size_ = size;
}
