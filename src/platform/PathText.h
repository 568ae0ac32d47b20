#pragma once

#include <QString>

#include "platform/SystemPath.h"

// Path operations on text. They accept "/" and "\" as folder separators (documents and old
// archives carry Windows-style paths), never change letter case, and build paths with "/".
// Only DeleteFileIfExists touches the file system (GetDirectory may read the current folder).

// The text after the last "."; the whole text when there is none; empty when it ends with ".".
QString GetExtension(const QString& path);

// The text before the last "."; the whole text when there is none.
QString StripExtension(const QString& path);

// The text after the last "/" or "\" (or after a drive prefix such as "C:"); the whole text
// when it has none.
QString GetFileName(const QString& path);

// GetFileName without its extension.
QString GetBaseName(const QString& path);

// The folder part with "/" separators, never ending in "/": the text before the last separator,
// or the current folder when there is none. "/x.qvf" gives "" (callers append "/" and a name).
QString GetDirectory(const QString& path);

// The program label of a document: the first 16 characters of its base name, cut before the
// first blank unless the name begins with one.
QString GetProgramShortName(const QString& path);

// Whether a regular file stands at `path`, judged without following a link: a link (even to a
// file), a folder and anything else are no file of the program's own.
bool IsOwnFile(const SystemPath& path);
// Deletes the one file named (no wildcards) when it is one of the program's own (IsOwnFile): a
// link (and what it leads to), a folder and anything else stay. True when a file was deleted.
bool DeleteFileIfExists(const SystemPath& path);
