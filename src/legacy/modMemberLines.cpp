#include "legacy/modMemberLines.h"

#include <QFile>
#include <QFileInfo>

#include "platform/Cp1252.h"
#include "platform/Prompter.h"

namespace {
constexpr qint64 kPiece = 64 * 1024;
}  // namespace

bool ReadMemberLines(const QString& path, QStringList& lines, qint64* lineCount) {
    lines.clear();
    if (lineCount) *lineCount = 0;
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxMemberBytes || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    qint64 count = 0;
    QByteArray line;
    const auto endLine = [&] {
        if (++count <= kMaxMemberLines) lines.append(Cp1252::Decode(line));
        line.clear();
    };
    QByteArray piece;
    bool afterCr = false;
    for (qint64 total = 0; total <= kMaxMemberBytes;) {
        piece = file.read(kPiece);
        if (piece.isEmpty()) break;
        total += piece.size();
        qsizetype start = 0;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            const char c = piece[i];
            const bool lfOfCrLf = afterCr && c == '\n';
            afterCr = c == '\r';
            if (lfOfCrLf) {
                start = i + 1;
            } else if (c == '\r' || c == '\n') {
                line.append(piece.constData() + start, i - start);
                endLine();
                start = i + 1;
            }
        }
        line.append(piece.constData() + start, piece.size() - start);
    }
    if (file.error() != QFileDevice::NoError) {
        lines.clear();
        return false;
    }
    if (!line.isEmpty()) endLine();
    if (lineCount) *lineCount = count;
    return true;
}

int16_t RowsWithinLimit(const QString& what, qint64 wanted, qint64 before) {
    const qint64 room = kMaxMemberLines - before;
    if (before + wanted <= kMaxMemberLines) return int16_t(before + wanted);
    MsgBox(what + QStringLiteral(": a table holds at most 32767 rows; the last ") +
               QString::number(wanted - std::max<qint64>(room, 0)) +
               QStringLiteral(" were not imported."),
           MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Import Failed"));
    return int16_t(kMaxMemberLines);
}
