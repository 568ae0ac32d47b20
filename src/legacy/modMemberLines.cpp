#include "legacy/modMemberLines.h"

#include "document/modTokenizer.h"
#include "platform/Cp1252.h"
#include "platform/MessageReport.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"

bool ReadMemberLines(const SystemPath& path, QStringList& lines, qint64* lineCount) {
    lines.clear();
    if (lineCount) *lineCount = 0;
    // Read whole by the name's own bytes, within a member's bound; what is no file is not read.
    QByteArray bytes;
    RegularFileReader reader{std::size_t(kMaxMemberBytes)};
    if (reader.Read(path.StdString(), bytes) != RegularFileReader::Result::Done) return false;
    qint64 count = 0;
    const auto endLine = [&](QByteArrayView line) {
        if (++count <= kMaxMemberLines) lines.append(Cp1252::Decode(line));
    };
    // The lines are found in place; a last line without its end counts.
    const QByteArrayView all(bytes);
    for (qsizetype from = 0; from < all.size();) endLine(NextTextLine(all, from));
    if (lineCount) *lineCount = count;
    return true;
}

QString ShownFileName(const SystemPath& path) { return SystemPath(path.FileName()).Shown(); }

int16_t RowsWithinLimit(MessageReport& report, const QString& what, qint64 wanted, qint64 before) {
    const qint64 room = kMaxMemberLines - before;
    if (before + wanted <= kMaxMemberLines) return int16_t(before + wanted);
    report.Tell(what + QStringLiteral(": a table holds at most 32767 rows; the last ") +
                    QString::number(wanted - std::max<qint64>(room, 0)) +
                    QStringLiteral(" were not imported."),
                MsgIcon::Exclamation, QStringLiteral("Import Failed"));
    return int16_t(kMaxMemberLines);
}
