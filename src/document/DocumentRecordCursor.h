#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/DocumentImage.h"
#include "document/DocumentTextDecoder.h"

// Walks the records of one block of a file whose bounds were already checked (DocumentFileMap,
// or DocumentByteReader::SkipRecords), record by record, and answers a record's fields by
// position straight from the bytes. Nothing is checked here: the bytes must be the checked
// ones and the kinds the block's layout.
class DocumentRecordCursor {
public:
    // Texts come from `texts` when given (shared where they repeat), else decoded each time.
    // With `texts`, `records` is the number of records the block holds. With `letGo`, the bytes
    // of a long text are given back to the system once the cursor has moved past its record,
    // for a reader whose bytes are its own and read once: the file's copy of a long text is then
    // not held beside the document's. Only whole pages inside a text go, which nothing reads
    // again: the texts that are compared with later ones are short.
    DocumentRecordCursor(QByteArrayView bytes, qsizetype offset, std::string_view kinds,
                         DocumentTextDecoder* texts = nullptr, int records = 0, bool letGo = false);
    // Hands the texts of its block to `texts` for the next block of the same kind.
    ~DocumentRecordCursor();
    DocumentRecordCursor(const DocumentRecordCursor&) = delete;
    DocumentRecordCursor& operator=(const DocumentRecordCursor&) = delete;

    // Moves to the next record (the first on the first call).
    void Next();
    // Offset just past the current record.
    qsizetype Offset() const { return pos_; }

    // Field `field` of the current record, read as the kind its layout gives it.
    qint16 Int16(int field) const;
    qint32 Int32(int field) const;
    double Double(int field) const;
    QString Text(int field) const;
    // The field as stored, its kind taken from the layout.
    DocValue Value(int field) const;
    // The whole record.
    DocRecord Record() const;

    // The most fields a record layout has.
    static constexpr int kMaxFields = 16;

private:
    const unsigned char* data_;
    qsizetype pos_;
    std::string_view kinds_;
    DocumentTextDecoder* texts_;
    std::array<int, kMaxFields> sizes_{};  // DocumentRecordLayout::FieldSize of each field
    std::array<qsizetype, kMaxFields> at_{};
    // The kept text each field gave last and where its bytes were: a column often repeats the
    // text of the record before (a connector's pins, a colour), which then needs no look-up.
    mutable std::array<std::uint32_t, kMaxFields> lastText_{};
    mutable std::array<qsizetype, kMaxFields> lastAt_{};
    // The texts of the block of this kind read before, and of this one so far
    // (DocumentTextDecoder::LastBlockTexts).
    using FieldText = DocumentTextDecoder::FieldText;
    std::vector<FieldText>* before_ = nullptr;
    mutable std::vector<FieldText> these_;
    qsizetype record_ = -1;  // the current record's place in the block
    bool letGo_ = false;

    void LetGoOfTexts() const;
};
