#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <string_view>

#include "document/DocumentFormatError.h"
#include "document/DocumentImage.h"

// Reads little-endian values from the file bytes, never past the end: a short piece throws
// DocumentFormatError naming the current step and the offset.
class DocumentByteReader {
public:
    explicit DocumentByteReader(QByteArrayView bytes) : data_(bytes.data()), size_(bytes.size()) {}

    qsizetype Offset() const { return pos_; }
    // Goes on at `offset`, where a record header starts, as after reading the blocks before it:
    // `step` is the one the last of them set.
    void GoOnAt(qsizetype offset, const QString& step) {
        pos_ = offset;
        step_ = step;
        part_ = Part::Records;
    }
    void SetStep(const QString& step) { step_ = step; }
    const QString& Step() const { return step_; }

    // `damage` says what is wrong with the file in the user's words (DocumentFormatError).
    [[noreturn]] void Fail(const QString& detail, const QString& damage = QString()) const;

    qint16 Int16(const char* what);
    qint32 Int32(const char* what);
    double Double(const char* what);
    QString Text(const char* what);
    // Everything from here to the end.
    QByteArrayView Rest();

    // From here on the reserved texts of the headers are passed over undecoded (read as empty),
    // and where each lies is added to `spans`.
    void PassOverReservedTexts(QList<DocSpan>* spans) { reservedSpans_ = spans; }

    // The file header; a record header into block (records emptied) and its Count. The step
    // becomes the record type's once the type is known.
    void ReadFileHeader(DocFileHeader& header);
    void ReadBlockHeader(DocBlock& block, qint16& count);
    // Passes over `count` records of the field kinds `kinds` with every bound checked, decoding
    // nothing: the checks of reading them, without the values.
    void SkipRecords(std::string_view kinds, int count);

private:
    // The part of the file being read, for where a file that ends early was cut.
    enum class Part { FileHeader, RecordHeader, Records };

    const unsigned char* Take(qsizetype n, const char* what);
    QString ReservedText(const char* what);
    // Where the file ends early, as the user knows the place.
    QString CutPlace() const;

    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
    QString step_ = QStringLiteral("start");
    Part part_ = Part::Records;
    QList<DocSpan>* reservedSpans_ = nullptr;
};
