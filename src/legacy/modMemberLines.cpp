#include "legacy/modMemberLines.h"

#include <QFile>
#include <QFileInfo>

#include "document/modTokenizer.h"
#include "platform/Cp1252.h"
#include "platform/Prompter.h"

namespace {
constexpr qint64 kMaxRows = 32767;
}  // namespace

bool ReadMemberLines(const QString& path, QStringList& lines) {
    lines.clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    lines = SplitTextLines(Cp1252::Decode(bytes));
    return true;
}

int16_t RowsWithinLimit(const QString& what, qint64 wanted, qint64 before) {
    const qint64 room = kMaxRows - before;
    if (before + wanted <= kMaxRows) return int16_t(before + wanted);
    MsgBox(what + QStringLiteral(": a table holds at most 32767 rows; the last ") +
               QString::number(wanted - std::max<qint64>(room, 0)) +
               QStringLiteral(" were not imported."),
           MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Import Failed"));
    return int16_t(kMaxRows);
}
