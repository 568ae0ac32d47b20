#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class MessageReport;

// Reading the old text members of an archive.

// The most lines a member gives: a table's 32,767 rows.
constexpr qint64 kMaxMemberLines = 32767;
// The largest member there can be: 32,767 lines of 256 characters (8 MiB).
constexpr qint64 kMaxMemberBytes = kMaxMemberLines * 256;
// The largest archive there can be, unpacked: eight such members (64 MiB).
constexpr qint64 kMaxArchiveBytes = 8 * kMaxMemberBytes;

// The lines of a member (Windows-1252; CR LF, LF or CR), read a piece at a time: at most the
// first kMaxMemberLines are kept, `lineCount` (when given) counts them all. False when it is no
// plain file, cannot be read or is larger than kMaxMemberBytes.
bool ReadMemberLines(const QString& path, QStringList& lines, qint64* lineCount = nullptr);

// The rows a table can give `wanted` rows after the `before` it keeps: all of them up to the
// table limit of 32767; past it, one message into `report` saying what was dropped of `what`.
int16_t RowsWithinLimit(MessageReport& report, const QString& what, qint64 wanted,
                        qint64 before = 0);
