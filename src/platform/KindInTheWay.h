#pragma once

#include <QString>

#include "platform/SystemPath.h"

// FileKindInTheWay for a path as the program holds it: what stands in the way at `path` where a
// file is to be read or replaced, in words ("a named pipe", "a link to nothing"); "" for a
// regular file, a link to one, or nothing at all. Only looked at, never opened.
QString KindInTheWay(const SystemPath& path);

// As KindInTheWay, where only a regular file of its own is read or replaced, never through a link
// (a PDF printed, a program sent): a link to a regular file is "a symbolic link".
QString KindInTheWayOfOwnFile(const SystemPath& path);
