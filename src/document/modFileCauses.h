#pragma once

#include <QByteArrayView>
#include <QString>

#include "platform/SystemPath.h"

class Failure;
using DocumentFormatError = Failure;
class FileAccess;
struct UserFileRefusal;

// Second lines for the file messages whose own text does not say the cause: what could not be
// done where, in plain words, and what the user can do. Empty when the system gives no reason.
// `access` says what the system allows; `error` is an error number a failed call left behind,
// used when `access` finds nothing.

// Why the document could not be saved as `path`.
QString SaveCause(const FileAccess& access, const SystemPath& path, int error = 0);

// Why the file `path` the user keeps was not written (see WriteUserFile): what stands in its
// place, a full disk, or the system's reason. `otherDisk` is what else the user can do when the
// disk is full ("export the PID file to another disk"); without it, try again.
QString WriteFailureCause(const FileAccess& access, const SystemPath& path,
                          const UserFileRefusal& refusal, const QString& otherDisk = QString());

// Why the compile could not make the program file `path` (the control tells no reason).
QString ProgramCause(const FileAccess& access, const SystemPath& path);

// What stands at `path` in place of a document (a folder, a named pipe, a link to a device),
// and what to open instead; empty when it is a file or nothing is there.
QString MissingDocumentCause(const SystemPath& path);
// The box for a document to open that is no file: `path` followed by " not found" when nothing
// is there (a link to nothing said under it), else what stands there (MissingDocumentCause); a
// name the system refuses as too long is wrapped, with the system's reason.
QString DocumentNotFoundText(const SystemPath& path);

// Why `path` could not be opened for reading.
QString OpenCause(const FileAccess& access, const SystemPath& path, int error = 0);

// Why the document file `path`, whose bytes are `bytes`, could not be read as the document it
// should be (`error` the reader's failure): empty, a PID text file, not a document of ours, or
// damaged as `error` says; and what the user can do about it.
QString DamagedDocumentCause(const SystemPath& path, QByteArrayView bytes,
                             const DocumentFormatError& error);

// Why the document `path` could not be opened when memory ran out reading it, and what the user
// can do.
QString TooLargeDocumentCause(const SystemPath& path);
