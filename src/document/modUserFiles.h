#pragma once

#include <QByteArrayView>
#include <QString>

#include "platform/SystemPath.h"

class FileAccess;

// Files the user keeps (an exported PID file, the table defaults, a backup copy): each is
// written whole as a new file renamed over the old one, replacing only a regular file and
// following no link, so that a failed write, a full disk included, leaves the old file as it
// was and is told as a failure.

// Why a file was not written: the system's error number, or what stands in its place.
struct UserFileRefusal {
    int error = 0;
    QString kind;        // "a symbolic link", "a folder"...: left alone
    bool begun = false;  // the new file was made, its bytes refused
    bool Refused() const { return error != 0 || !kind.isEmpty(); }
};

// Writes `bytes` as the whole file at `path`, where `access` allows it; nothing refused when it
// is in place.
// `writer`: the word its new file's name carries (RegularFileWriter::kExport), none for a save.
UserFileRefusal WriteUserFile(const FileAccess& access, const SystemPath& path,
                              QByteArrayView bytes, const char* writer = nullptr);
