/*
 * Turns the bytes of the support files into plain records. ReadSupportFile fills the caller's
 * buffer through a size-capped reader of regular files and tells a missing file apart from one
 * that cannot be read. ParseSequenceList slices that buffer into fixed 85-byte records.
 * ParseDeviceList and ParseMacroList walk it line by line with NextTextLine and split each line
 * with the shared SplitLibraryLine rule. Every text is decoded from Windows-1252.
 */
#include "document/modSupportFiles.h"

#include <cerrno>

#include "document/modTokenizer.h"
#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"

namespace {

// Far beyond any support file the program comes with or a user keeps (the instruction list
// holds at most 250 records of 85 bytes; the libraries are text of a line an entry).
constexpr std::size_t kMaxSupportFileBytes = std::size_t{64} << 20;

// The caller keeps offset plus width inside the buffer: ParseSequenceList reads only complete
// records, and its last field ends at 77 + 8 = 85.
QString Field(const QByteArray& bytes, qsizetype offset, qsizetype width) {
    return Cp1252::Decode(QByteArrayView(bytes).sliced(offset, width));
}

}  // namespace

SequenceListParse ParseSequenceList(const QByteArray& bytes) {
    SequenceListParse result;
    // Integer division drops a trailing partial record: 200 bytes give 2 records, and the last 30
    // bytes are ignored.
    const qsizetype count = bytes.size() / kSequenceRecordSize;
    for (qsizetype r = 0; r < count; ++r) {
        // Checked before the record is read, so a 251st complete record sets tooMany while the
        // first 250 stay in records.
        if (r == kMaxSequenceInstructions) {
            result.tooMany = true;
            break;
        }
        const qsizetype at = r * kSequenceRecordSize;
        SequenceInstructionRecord record;
        record.command = Field(bytes, at + 0, 15);
        record.type1 = Field(bytes, at + 15, 2);
        record.type2 = Field(bytes, at + 17, 2);
        record.lowValue = Field(bytes, at + 19, 2);
        // The byte at offset 26, the sixth of the high field, is skipped; description starts at
        // 27.
        record.highValue = Field(bytes, at + 21, 5);  // the field is 6 wide; 5 are used
        record.description = Field(bytes, at + 27, 50);
        record.version = Field(bytes, at + 77, 8);
        result.records.append(std::move(record));
    }
    return result;
}

bool SplitLibraryLine(const QString& line, QString (&fields)[4]) {
    QString rest = line;
    FieldArray all;
    const int count = SplitFields(rest, all, true);
    for (int i = 0; i < 4; ++i) fields[i] = all[i];
    // Only the too-many count fails a line; fewer than four fields is no failure.
    return count != kTooManyFields;
}

DeviceListParse ParseDeviceList(const QByteArray& bytes) {
    DeviceListParse result;
    // Line by line in place: only the lines the library takes are decoded.
    qsizetype from = 0;
    for (int lineNumber = 1; from < bytes.size(); ++lineNumber) {
        const QByteArrayView line = NextTextLine(bytes, from);
        // The check follows NextTextLine, so from has already moved past the line. Empty lines
        // count as entries, so leftOutLine here is always 32768.
        if (result.entries.size() == kMaxLibraryEntries) {
            result.leftOutLine = lineNumber;
            break;
        }
        QString f[4];
        // A failing line ends the load, and the entries before it are kept.
        if (!SplitLibraryLine(Cp1252::Decode(line), f)) {
            result.failedLine = lineNumber;
            break;
        }
        result.entries.append({f[0], f[1], f[2], f[3]});
    }
    return result;
}

bool ParseMacroStep(const QString& text, qint16& step) { return WholeNumber(text, step); }

MacroListParse ParseMacroList(const QByteArray& bytes) {
    MacroListParse result;
    qsizetype from = 0;
    int entries = 0;  // lines meant as entries, bad ones too
    for (int lineNumber = 1; from < bytes.size(); ++lineNumber) {
        const QString line = Cp1252::Decode(NextTextLine(bytes, from));
        // Blank lines add no entry, but lineNumber still advances, so the numbers reported match
        // the file.
        if (line.trimmed().isEmpty()) continue;
        // The post-increment compares the old count: the 32768th counted line, good or bad, sets
        // leftOutLine.
        if (entries++ == kMaxLibraryEntries) {
            result.leftOutLine = lineNumber;
            break;
        }
        QString f[4];
        if (!SplitLibraryLine(line, f)) {
            result.problems.append({lineNumber, line, QStringLiteral("more than 21 fields")});
            // A bad line is only skipped, unlike in ParseDeviceList, so the lines after it are
            // still read.
            continue;
        }
        qint16 step = 0;
        if (!ParseMacroStep(f[1], step)) {
            result.problems.append(
                {lineNumber, line,
                 QStringLiteral("the step number \"%1\" is not valid").arg(f[1])});
            continue;
        }
        result.entries.append({f[0], step, f[2], f[3]});
    }
    return result;
}

QString MacroProblemsMessage(const QString& fileName, const QList<MacroLineProblem>& problems) {
    if (problems.isEmpty()) return QString();
    const MacroLineProblem& first = problems.first();
    QString text = QStringLiteral("Error reading macro file %1, line %2: %3.\r\n%4")
                       .arg(fileName)
                       .arg(first.line)
                       .arg(first.reason, first.text);
    // With three problems the text adds "2 more lines could not be read.", each part on its own
    // CRLF line.
    if (problems.size() > 1) {
        text += QStringLiteral("\r\n%1 more lines could not be read.").arg(problems.size() - 1);
    }
    text += QStringLiteral("\r\nThe lines that could not be read were left out.");
    return text;
}

Expected<SupportFileRead> ReadSupportFile(const SystemPath& path, QByteArray& bytes) {
    using Read = RegularFileReader::Result;
    // Cleared first, so a failed or missing read leaves bytes empty.
    bytes.clear();
    auto failed = [](const QString& why) { return Failure::Said(why); };
    RegularFileReader reader(kMaxSupportFileBytes);
    switch (reader.Read(path.StdString(), bytes)) {
        case Read::Done:
            return SupportFileRead::Read;
        case Read::CannotOpen:
            // Only ENOENT at open means Missing; any other open error is a failure with the
            // system's reason.
            if (reader.Error() == ENOENT) return SupportFileRead::Missing;
            return failed(FileAccess::Reason(reader.Error(), FileAccess::Mode::Read));
        case Read::NotAFile:
            return failed(
                QStringLiteral("it is %1, not a file").arg(QString::fromStdString(reader.Kind())));
        case Read::TooLarge:
            // The shift turns bytes into MB: 64 << 20 gives 64.
            return failed(QStringLiteral("it is larger than %1 MB, which no support file is")
                              .arg(kMaxSupportFileBytes >> 20));
    }
    // Reached only for a reader result that none of the cases names, and it gives an empty
    // headline.
    return failed(QString());
}

void SplitAtSlash(const QString& text, QString& left, QString& right) {
    // Only the first slash splits the text: "a/b/c" gives left "a" and right "b/c".
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) {
        left = text;
        right.clear();
        return;
    }
    left = text.left(slash);
    right = text.mid(slash + 1);
}
