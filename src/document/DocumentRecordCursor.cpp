/*
 * Reads the records of one block straight from file bytes that were checked beforehand. Next works
 * out where each field of the next record starts from the kinds string: fixed sizes for numbers, a
 * 16-bit little-endian length plus the bytes for texts. The accessors decode little-endian values
 * at those offsets. When a decoder is given, Text looks for a shared string in three places: the
 * same field of the previous record, the same place in the last block of these kinds, and then the
 * decoder's lookup. Each answer goes into these_, which the destructor hands back to the decoder.
 */
#include "document/DocumentRecordCursor.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "document/DocumentRecordLayout.h"
#include "document/DocumentTextDecoder.h"
#include "platform/Cp1252.h"

namespace {

// A text at least this long spans whole pages of its own.
constexpr qsizetype kLongText = 16 * 1024;

}  // namespace

DocumentRecordCursor::DocumentRecordCursor(QByteArrayView bytes, qsizetype offset,
                                           std::string_view kinds, DocumentTextDecoder* texts,
                                           int records, bool letGo)
    : data_(reinterpret_cast<const unsigned char*>(bytes.data())),
      pos_(offset),
      kinds_(kinds),
      texts_(texts),
      letGo_(letGo) {
    Q_ASSERT(kinds.size() <= size_t(kMaxFields));
    // Sizes are worked out once per cursor; a 0 marks a text, whose length Next reads from each
    // record.
    for (size_t f = 0; f < kinds.size(); ++f) sizes_[f] = DocumentRecordLayout::FieldSize(kinds[f]);
    if (texts_ && records > 0) {
        // before_ points into the decoder's map, so the decoder must outlive the cursor. For 3
        // records of "hht", these_ holds 9 entries.
        before_ = &texts_->LastBlockTexts(kinds);
        these_.resize(std::size_t(records) * kinds.size());
    }
}

DocumentRecordCursor::~DocumentRecordCursor() {
    // Replaces the last block's texts of these kinds with this block's, so the next block compares
    // against this one; nothing happens without a decoder or with records 0.
    if (before_) *before_ = std::move(these_);
}

void DocumentRecordCursor::LetGoOfTexts() const {
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    for (size_t f = 0; f < kinds_.size(); ++f) {
        if (sizes_[f] != 0) continue;
        const unsigned char* p = data_ + at_[f];
        const qsizetype length = p[0] | (p[1] << 8);
        if (length < kLongText) continue;
        // With 4096-byte pages, text bytes at 0x1012 and length 20000 give begin 0x2000 and end
        // 0x5000. Only those three whole pages go; the partial pages at each end may hold
        // neighbouring fields.
        const std::uintptr_t begin = (std::uintptr_t(p + 2) + page - 1) & ~(page - 1);
        const std::uintptr_t end = std::uintptr_t(p + 2 + length) & ~(page - 1);
        if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
}

// LetGoOfTexts must run before at_ is overwritten, because it reads the offsets of the record
// being left; record_ >= 0 skips the first call, when there is no such record.
void DocumentRecordCursor::Next() {
    // Only a record at least as long as a long text can hold one: one test a record, not one
    // a text read.
    if (letGo_ && record_ >= 0 && pos_ - at_[0] >= kLongText) LetGoOfTexts();
    ++record_;
    qsizetype pos = pos_;
    for (size_t f = 0; f < kinds_.size(); ++f) {
        at_[f] = pos;
        const int size = sizes_[f];
        // A text takes 2 bytes plus its length: bytes 05 00 give 7.
        pos += size != 0 ? size : 2 + (data_[pos] | (data_[pos + 1] << 8));
    }
    pos_ = pos;
}

qint16 DocumentRecordCursor::Int16(int field) const {
    const unsigned char* p = data_ + at_[size_t(field)];
    // The cast through quint16 gives two's complement: FF FF reads as -1.
    return qint16(quint16(p[0] | (p[1] << 8)));
}

qint32 DocumentRecordCursor::Int32(int field) const {
    const unsigned char* p = data_ + at_[size_t(field)];
    return qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) |
                  (quint32(p[3]) << 24));
}

double DocumentRecordCursor::Double(int field) const {
    const unsigned char* p = data_ + at_[size_t(field)];
    quint64 bits = 0;
    // Assembles the eight bytes little-endian, then copies the bit pattern into a double.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString DocumentRecordCursor::Text(int field) const {
    const size_t f = size_t(field);
    const unsigned char* p = data_ + at_[f];
    const qsizetype length = p[0] | (p[1] << 8);
    const char* text = reinterpret_cast<const char*>(p + 2);
    // Without a decoder every call decodes a fresh copy.
    if (!texts_) return Cp1252::Decode(QByteArrayView(text, length));
    // Bytes at `at` (a text field of a record read before) that equal this field's.
    const auto same = [&](qsizetype at) {
        const unsigned char* before = data_ + at;
        return (before[0] | (before[1] << 8)) == length &&
               DocumentTextDecoder::SameBytes(reinterpret_cast<const char*>(before + 2), text,
                                              length);
    };
    std::uint32_t number = lastText_[f];
    // lastText_ 0 means this field has given no kept text yet; otherwise the bytes at lastAt_ are
    // compared with this record's.
    if (number == 0 || !same(lastAt_[f])) {
        // Record 2 of a 3-field layout, field 1, gives place 7.
        const std::size_t place = std::size_t(record_) * kinds_.size() + f;
        const FieldText* before =
            before_ && place < before_->size() ? before_->data() + place : nullptr;
        // before->at is an offset into the same bytes, so the earlier block's text is compared in
        // place.
        if (before && before->number != 0 && same(before->at)) {
            number = before->number;
        } else {
            // Find may keep a new text now, or return 0 for one it does not keep.
            number = texts_->Find(text, length);
        }
        lastText_[f] = number;
        lastAt_[f] = at_[f];
    }
    // Offsets past 32 bits are not recorded; their entry stays zero, so the next block falls back
    // to Find there.
    if (before_ && std::uint64_t(at_[f]) <= UINT32_MAX) {
        these_[std::size_t(record_) * kinds_.size() + f] = {std::uint32_t(at_[f]), number};
    }
    // A 0 from every source means the text is decoded on its own.
    return number != 0 ? texts_->Take(number) : Cp1252::Decode(QByteArrayView(text, length));
}

DocValue DocumentRecordCursor::Value(int field) const {
    // Any kind other than 'h', 'i' and 'd' is read as text.
    switch (kinds_[size_t(field)]) {
        case 'h':
            return Int16(field);
        case 'i':
            return Int32(field);
        case 'd':
            return Double(field);
        default:
            return Text(field);
    }
}

DocRecord DocumentRecordCursor::Record() const {
    DocRecord record;
    record.reserve(qsizetype(kinds_.size()));
    // Fields come in layout order, so the record's positions match the DocField indices.
    for (size_t f = 0; f < kinds_.size(); ++f) record.append(Value(int(f)));
    return record;
}
