#pragma once

#include <QString>

// FileKindInTheWay for a path as the program holds it: what stands in the way at `path` where a
// file is to be read or replaced, in words ("a named pipe", "a link to nothing"); "" for a
// regular file, a link to one, or nothing at all. Only looked at, never opened.
QString KindInTheWay(const QString& path);
