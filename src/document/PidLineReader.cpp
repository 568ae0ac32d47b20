#include "document/PidLineReader.h"

#include "document/DocumentFormatError.h"
#include "document/modTokenizer.h"
#include "platform/Prompter.h"

void PidLineReader::FailAt(const QString& why) {
    throw DocumentFormatError::AtStep(DocumentFormatError::Kind::PidReadFailure, QString(), why);
}

bool PidLineReader::ReadPidLine() {
    if (!HasLinesLeft()) Fail();
    const qsizetype start = at_;
    buffer_ = NextTextLine(bytes_, at_);
    ++next_;
    if (firstNul_ >= start && firstNul_ < start + buffer_.size()) {
        FailLine(
            QStringLiteral("holds a NUL byte (character 0), which no text line holds: the "
                           "file is damaged or is no PID file"));
    }
    if (PidLineKindOf(buffer_) != PidLineKind::Data) {
        lastWasData_ = false;
        return false;
    }
    if (at_ == bytes_.size() && start + buffer_.size() == at_) {
        // The file stops inside this line, without its line end or an "[end]" line before it:
        // what it holds may be cut anywhere, so it ends the section without a row (the user
        // was asked before the import began, FindCut).
        lastWasData_ = false;
        return false;
    }
    lastWasData_ = true;
    dataLine_ = buffer_;
    if (!FindPidFields(buffer_, fields_)) FailLine(QStringLiteral("holds more than 31 fields"));
    return true;
}

void PidLineReader::FailLine(const QString& what) const {
    throw DocumentFormatError::AtStep(DocumentFormatError::Kind::PidReadFailure, QString(), what)
        .Because(QStringLiteral("Line %1 of the file %2.\nCorrect that line in a text editor and "
                                "import the file again; nothing of it was imported.")
                     .arg(next_)
                     .arg(what));
}

QString PidLineReader::Quoted(int n) {
    return QStringLiteral("has field %1, \"%2\", which").arg(n).arg(CutForBox(Field(n)));
}

PidLineReader::Cut PidLineReader::FindCut() const {
    // A file whose last line has its end is not cut: nothing to look through.
    if (bytes_.isEmpty() || bytes_.back() == '\n' || bytes_.back() == '\r') return {};
    QByteArrayView section;
    bool headerSeen = false;
    qsizetype rows = 0;
    qsizetype number = 0;
    for (qsizetype at = 0; at < bytes_.size();) {
        const qsizetype start = at;
        const QByteArrayView line = NextTextLine(bytes_, at);
        ++number;
        // The line holding the first NUL byte stops the import with its own message.
        if (firstNul_ >= start && firstNul_ < start + line.size()) return {};
        if (PidLineKindOf(line) != PidLineKind::Data) {
            // Nothing after an "[end]" line is read.
            if (PidSectionOf(Cp1252::Decode(line)) == PidSection::End) return {};
            section = line;
            headerSeen = true;
            rows = 0;
            continue;
        }
        if (at == bytes_.size() && start + line.size() == at) {
            if (!headerSeen) return {};  // a file without a header is refused as it stands
            return {number, Cp1252::Decode(section), rows};
        }
        ++rows;
    }
    return {};
}

qsizetype PidLineReader::DataLinesAhead() const {
    qsizetype lines = 0;
    for (qsizetype at = at_; at < bytes_.size(); ++lines) {
        if (PidLineKindOf(NextTextLine(bytes_, at)) != PidLineKind::Data) break;
    }
    return lines;
}

void PidLineReader::RefuseLongText() const {
    throw DocumentFormatError::Refused(
        QStringLiteral("Failure reading PID file at ") + CutForBox(step) +
        QStringLiteral("\r\nLine %1 holds a text longer than %2 bytes, which a "
                       "document cannot store.")
            .arg(next_)
            .arg(kMaxStoredText));
}

int16_t PidLineReader::Whole(int n) {
    int16_t value = 0;
    if (!PidWholeNumber(Field(n), value)) {
        FailLine(Field(n).isEmpty()
                     ? QStringLiteral("has no field %1, which must be a whole number").arg(n)
                     : Quoted(n) + QStringLiteral(" is not a whole number from "
                                                  "-32768 to 32767"));
    }
    return value;
}

double PidLineReader::Real(int n) {
    double value = 0;
    if (!PidReal(Field(n), value)) {
        FailLine(Field(n).isEmpty()
                     ? QStringLiteral("has no field %1, which must be a number").arg(n)
                     : Quoted(n) + QStringLiteral(" is not a number"));
    }
    return value;
}
