#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Reading the old text members of an archive.

// The lines of a member (Windows-1252; CR LF, LF or CR). False when it is no plain file or
// cannot be read.
bool ReadMemberLines(const QString& path, QStringList& lines);

// The rows a table can give `wanted` rows after the `before` it keeps: all of them up to the
// table limit of 32767; past it, one message saying what was dropped of `what`.
int16_t RowsWithinLimit(const QString& what, qint64 wanted, qint64 before = 0);
