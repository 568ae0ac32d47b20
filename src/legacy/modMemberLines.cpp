#include "legacy/modMemberLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "document/modTokenizer.h"
#include "platform/Cp1252.h"
#include "platform/MessageReport.h"
#include "platform/SystemPath.h"

namespace {
constexpr qint64 kPiece = 64 * 1024;
}  // namespace

bool ReadMemberLines(const QString& path, QStringList& lines, qint64* lineCount) {
    lines.clear();
    if (lineCount) *lineCount = 0;
    // Opened by the name's own bytes, and never waited on: what is no file is not read.
    const int fd = ::open(SystemPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    QFile file;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxMemberBytes ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    qint64 count = 0;
    const auto endLine = [&](QByteArrayView line) {
        if (++count <= kMaxMemberLines) lines.append(Cp1252::Decode(line));
    };
    // The lines of each piece are found in place; only a line that runs on into the next piece
    // is carried over.
    QByteArray carried;
    bool afterCr = false;  // the piece before ended with a CR: an LF first in this one ends nothing
    for (qint64 total = 0; total <= kMaxMemberBytes;) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty()) break;
        total += piece.size();
        const QByteArrayView bytes(piece);
        qsizetype from = afterCr && bytes.front() == '\n' ? 1 : 0;
        afterCr = false;
        while (from < bytes.size()) {
            const qsizetype start = from;
            const QByteArrayView line = NextTextLine(bytes, from);
            const qsizetype end = start + line.size();
            if (end == bytes.size()) {
                carried.append(line);
                break;
            }
            if (carried.isEmpty()) {
                endLine(line);
            } else {
                carried.append(line);
                endLine(carried);
                carried.clear();
            }
            afterCr = bytes[end] == '\r' && end + 1 == bytes.size();
        }
    }
    if (file.error() != QFileDevice::NoError) {
        lines.clear();
        return false;
    }
    if (!carried.isEmpty()) endLine(carried);
    if (lineCount) *lineCount = count;
    return true;
}

int16_t RowsWithinLimit(MessageReport& report, const QString& what, qint64 wanted, qint64 before) {
    const qint64 room = kMaxMemberLines - before;
    if (before + wanted <= kMaxMemberLines) return int16_t(before + wanted);
    report.Tell(what + QStringLiteral(": a table holds at most 32767 rows; the last ") +
                    QString::number(wanted - std::max<qint64>(room, 0)) +
                    QStringLiteral(" were not imported."),
                MsgIcon::Exclamation, QStringLiteral("Import Failed"));
    return int16_t(kMaxMemberLines);
}
