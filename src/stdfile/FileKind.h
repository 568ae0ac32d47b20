#pragma once
// What stands at a path when it is no regular file, in plain words for a message.
#include <sys/types.h>

#include <string>

// "a symbolic link", "a folder", "a named pipe", "a device", "a socket"; "no file" otherwise.
const char* FileKindName(mode_t mode);

// What stands at `path`, links followed: "" for a regular file, "no file" when nothing is there,
// else as FileKindName says.
std::string FileKindAt(const std::string& path);
