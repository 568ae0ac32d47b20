#pragma once

#include <QByteArray>
#include <QSet>

#include "document/SupportFileProblems.h"

struct SupportFileCache;

// What the loaders of the program folder's support files keep from one load to the next: the
// files' problems and what the user has been told of them, the macro files whose problems were
// told, and the files as read and parsed once, when a cache is given. Handed to every read,
// import and compile that loads them by the command or window that calls it (the session's own,
// kept by the shell: SessionObjects), or made by a test or harness of its own.
struct SupportFiles {
    SupportFileProblems problems;
    // The contents of the macro files whose problems the user has been told: every document
    // load reads the library again.
    QSet<QByteArray> reportedMacroFiles;
    // Not owned; none: every load reads and parses the files again.
    SupportFileCache* cache = nullptr;
};
