#pragma once

#include <QString>

// Second lines for the file messages whose own text does not say the cause: what could not be
// done where, in plain words, and what the user can do. Empty when the system gives no reason.
// `error` is an error number a failed call left behind, used when FileAccess finds nothing.

// Why the document could not be saved as `path`.
QString SaveCause(const QString& path, int error = 0);

// Why `path` could not be opened for reading.
QString OpenCause(const QString& path, int error = 0);
