#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

#include "document/DocumentTextDecoder.h"
#include "document/modPidFormat.h"
#include "platform/Cp1252.h"

// The lines and fields of a PID file as its import reads them: the file's bytes and where the
// next line starts, the line buffer (a view of the bytes) and its fields, the step text. Lines
// and fields stay bytes in place until a section takes a field: only what is used becomes text,
// and a short field that repeats (a colour, a connector, a name in every netlist) is decoded
// once and shared. Every failure is a DocumentFormatError with the line's number.
class PidLineReader {
public:
    explicit PidLineReader(QByteArray bytes)
        : bytes_(std::move(bytes)), firstNul_(bytes_.indexOf('\0')) {}
    PidLineReader(const PidLineReader&) = delete;
    PidLineReader& operator=(const PidLineReader&) = delete;

    // The longest text a document stores (its length is a 16-bit count of bytes).
    static constexpr qsizetype kMaxStoredText = 0xFFFF;

    // A run-time failure of the import, reported with the step text (which the border adds).
    [[noreturn]] static void FailAt(const QString& why);
    [[noreturn]] static void Fail() { FailAt(QStringLiteral("the line does not fit its section")); }

    // A data line that the file stops inside (no line end, no "[end]" line before it) and that
    // the import would reach: its number (0: none), the header or comment line of its section,
    // and the complete data lines of that section before it. A file that the import cannot
    // read anyway (no header line before the cut, a NUL byte on the way) has none.
    struct Cut {
        qsizetype line = 0;
        QString section;
        qsizetype rowsBefore = 0;
    };
    // Looks through the whole file without reading it, so that the user can be asked first.
    Cut FindCut() const;

    bool HasLinesLeft() const { return at_ < bytes_.size(); }
    // The data lines from the next line on, up to the next header or comment line.
    qsizetype DataLinesAhead() const;
    // Next line into the buffer. False for a header or comment line (fields unchanged); a data
    // line is split. Past the end, or a line of more than 31 fields, is a failure.
    bool ReadPidLine();
    // Whether the last line read was a data line.
    bool LastWasData() const { return lastWasData_; }
    // The last line read, as bytes and as text.
    QByteArrayView Buffer() const { return buffer_; }
    QString BufferText() const { return Cp1252::Decode(buffer_); }
    // How many lines were read: the number of the last one.
    qsizetype LinesRead() const { return next_; }
    // Nothing after this is read.
    void SkipToEnd() {
        at_ = bytes_.size();
        lastWasData_ = false;
    }

    // Field n (from 1) of the last data line; "" when the line has fewer. A field longer than a
    // document can store is refused. Inline: every cell of a section comes through here.
    QString Field(int n) {
        if (n < 1 || n > fields_.count) return QString();
        const TextSpan& field = fields_.field[std::size_t(n - 1)];
        CheckStored(field.length);
        const char* bytes = dataLine_.data() + field.start;
        FieldSeen& seen = seen_[std::size_t(n - 1)];
        if (seen.number == 0 || seen.length != field.length ||
            !DocumentTextDecoder::SameBytes(seen.bytes, bytes, field.length)) {
            const std::uint32_t number = texts_.Find(bytes, field.length);
            if (number == 0) return Cp1252::Decode(QByteArrayView(bytes, field.length));
            seen = {bytes, field.length, number};
        }
        return texts_.Take(seen.number);
    }
    // The whole line as a stored text, refused when too long.
    QString Line() const {
        CheckStored(buffer_.size());
        return Cp1252::Decode(buffer_);
    }
    const QString& Stored(const QString& text) const {
        if (text.size() > kMaxStoredText) CheckStored(Cp1252::Encode(text).size());
        return text;
    }
    // Refuses a text of more bytes than a document can store.
    void CheckStored(qsizetype bytes) const {
        if (bytes > kMaxStoredText) RefuseLongText();
    }
    int16_t Whole(int n);
    double Real(int n);
    // A failure at the line just read: `what` says what is wrong with it, under the failure's
    // headline, with the line's number and what the user can do.
    [[noreturn]] void FailLine(const QString& what) const;
    // 'has field 2, "x", which' for a cause line.
    QString Quoted(int n);

    QString step = QStringLiteral("Opening");

private:
    [[noreturn]] void RefuseLongText() const;

    QByteArray bytes_;
    // Where the file's first NUL byte is (-1: none): the line holding it cannot be read.
    qsizetype firstNul_ = -1;
    qsizetype at_ = 0;    // where the next line starts
    qsizetype next_ = 0;  // lines read
    QByteArrayView buffer_;
    QByteArrayView dataLine_;  // the last data line, which fields_ splits
    PidFieldSpans fields_;
    DocumentTextDecoder texts_;
    // The kept text last taken for each field place: a field that repeats the one above it (a
    // connector's pins, a colour, a group's rows) needs no look-up.
    struct FieldSeen {
        const char* bytes = nullptr;
        qsizetype length = 0;
        std::uint32_t number = 0;
    };
    std::array<FieldSeen, kMaxPidFields> seen_;
    bool lastWasData_ = false;
};
