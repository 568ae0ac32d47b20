#pragma once
// What stands at a path when it is no regular file, in plain words for a message.
#include <sys/types.h>

#include <string>

// "a symbolic link", "a folder", "a named pipe", "a device", "a socket"; "no file" otherwise.
const char* FileKindName(mode_t mode);

// What stands at `path`, links followed: "" for a regular file, "no file" when nothing is there,
// else as FileKindName says.
std::string FileKindAt(const std::string& path);

// What stands in the way at `path` where a file is to be read or replaced, a link the user put
// there followed: "" for a regular file, a link to one, or nothing at all; else as FileKindName
// says, a link named with what it leads to ("a link to a device", "a link to a named pipe", "a
// link to nothing"). Only looked at, never opened: a pipe would block.
std::string FileKindInTheWay(const std::string& path);
