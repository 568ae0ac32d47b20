#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// What the file system holds at a path, asked with the system's own bytes for the name
// (NativeName), so that a name that is not UTF-8 is found as surely as any other. In place of
// QFileInfo and QDir wherever the path may come from the user.

// Something is there, links followed (a link to nothing is not).
bool PathExists(const QString& path);
// A regular file is there, links followed.
bool IsFileAt(const QString& path);
// A folder is there, links followed.
bool IsFolderAt(const QString& path);
// A symbolic link is there, whatever it leads to.
bool IsLinkAt(const QString& path);
// The size of the file there, links followed; -1 when there is none.
qint64 FileSizeAt(const QString& path);
// What the system keeps of the file there, links followed.
struct FileFacts {
    qint64 size = 0;
    QDateTime born;  // invalid where the file system keeps no creation time
    QDateTime statusChanged;
    QDateTime read;
    QDateTime modified;
};
std::optional<FileFacts> FactsAt(const QString& path);
// The user may read (list) the folder there.
bool IsReadableFolder(const QString& path);
// The path with every link and "." and ".." resolved; empty when nothing is there.
QString CanonicalPathOf(const QString& path);
// The file a write at `path` replaces: `path` itself, or the file a link there leads to (the
// link stays); empty for a link to nothing.
QString ReplacedFile(const QString& path);
// Makes the folder and any missing folder above it; true when the folder is there after. A path
// holding a NUL, which no name the system takes does, makes nothing.
bool MakeFolderPath(const QString& path);
// Deletes the file there (never a folder); true when it was deleted.
bool RemoveFileAt(const QString& path);
// The folder the program works in; empty, with the system's error number in `error`, when the
// system cannot name it.
QString CurrentFolder(int* error = nullptr);
// Bytes the user may still write on the disk that holds `path`; -1 when it cannot be told.
qint64 FreeBytesAt(const QString& path);

// The path on disk that `shown` stands for, where a Qt class or dialog gave it with U+FFFD in
// place of bytes that are no UTF-8 (ShownName): each such part of it is the one entry of its
// folder that reads so; a part that no entry reads as, or more than one, stays as it is shown.
QString NameForShown(const QString& shown);
// The nearest folder at or above `path` that Qt's classes can name (no byte that is no UTF-8).
QString QtNameableFolder(const QString& path);

// The names in a folder, "." and ".." left out, in the order of their texts; empty when the
// folder cannot be read.
enum class EntryKinds { Everything, Folders, Files };
QStringList FolderEntries(const QString& folder, EntryKinds kinds = EntryKinds::Everything);
