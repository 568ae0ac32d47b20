#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class MessageReport;
class SystemPath;

// Reading the old text members of an archive.

// The most lines a member gives: a table's 32,767 rows.
constexpr qint64 kMaxMemberLines = 32767;
// The largest member there can be: 32,767 lines of 256 characters (8 MiB).
constexpr qint64 kMaxMemberBytes = kMaxMemberLines * 256;
// The largest archive there can be, unpacked: eight such members (64 MiB).
constexpr qint64 kMaxArchiveBytes = 8 * kMaxMemberBytes;

// The lines of a member (Windows-1252; CR LF, LF or CR): at most the first kMaxMemberLines are
// kept, `lineCount` (when given) counts them all. False when it is no plain file, cannot be read
// or is larger than kMaxMemberBytes: a member that is not there adds nothing, and its reader
// says nothing of it.
bool ReadMemberLines(const SystemPath& path, QStringList& lines, qint64* lineCount = nullptr);

// The file name of a member as a person reads it, in a message.
QString ShownFileName(const SystemPath& path);

// The rows a table can give `wanted` rows after the `before` it keeps: all of them up to the
// table limit of 32767; past it, one message into `report` saying what was dropped of `what`.
int16_t RowsWithinLimit(MessageReport& report, const QString& what, qint64 wanted,
                        qint64 before = 0);
