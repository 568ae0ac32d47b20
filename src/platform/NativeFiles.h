#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/SystemPath.h"

// What the file system holds at a path, asked with the system's own bytes for the name
// (SystemPath), so that a name that is not UTF-8 is found as surely as any other. In place of
// QFileInfo and QDir wherever the path may come from the user.

// Something is there, links followed (a link to nothing is not).
bool PathExists(const SystemPath& path);
// A regular file is there, links followed.
bool IsFileAt(const SystemPath& path);
// A folder is there, links followed.
bool IsFolderAt(const SystemPath& path);
// A symbolic link is there, whatever it leads to.
bool IsLinkAt(const SystemPath& path);
// The size of the file there, links followed; -1 when there is none.
qint64 FileSizeAt(const SystemPath& path);
// What the system keeps of the file there, links followed; none when nothing is there or the
// system does not tell (a folder above that may not be searched): its callers show nothing
// then, and ask no more.
struct FileFacts {
    qint64 size = 0;
    QDateTime born;  // invalid where the file system keeps no creation time
    QDateTime statusChanged;
    QDateTime read;
    QDateTime modified;
};
std::optional<FileFacts> FactsAt(const SystemPath& path);
// The user may read (list) the folder there.
bool IsReadableFolder(const SystemPath& path);
// The file a write at `path` replaces: `path` itself, or the file a link there leads to (the
// link stays); empty for a link to nothing.
SystemPath ReplacedFile(const SystemPath& path);
// Makes the folder and any missing folder above it; true when the folder is there after. A path
// holding a NUL, which no name the system takes does, makes nothing.
bool MakeFolderPath(const SystemPath& path);
// Deletes the file there (never a folder); true when it was deleted.
bool RemoveFileAt(const SystemPath& path);
// The folder the program works in; empty, with the system's error number in `error`, when the
// system cannot name it.
SystemPath CurrentFolder(int* error = nullptr);
// Bytes the user may still write on the disk that holds `path`; -1 when it cannot be told.
qint64 FreeBytesAt(const SystemPath& path);

// The path on disk that `shown` stands for, where a Qt class or dialog gave it with U+FFFD in
// place of bytes that are no UTF-8 (SystemPath::Shown): each such part of it is the one entry of
// its folder that reads so; a part that no entry reads as, or more than one, stays as it is
// shown.
SystemPath NameForShown(const QString& shown);
// The nearest folder at or above `path` that Qt's classes can name (no byte that is no UTF-8).
SystemPath QtNameableFolder(const SystemPath& path);

// The names in a folder, "." and ".." left out, in the order of their texts; empty when the
// folder cannot be read. Each is a name inside `folder` (SystemPath::Join makes its path), kept
// as text byte for byte (SystemPath::Text).
enum class EntryKinds { Everything, Folders, Files };
QStringList FolderEntries(const SystemPath& folder, EntryKinds kinds = EntryKinds::Everything);
