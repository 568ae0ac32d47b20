#pragma once

#include "platform/SystemPath.h"

// The folders the program keeps its own files in, outside the user's documents: the session's,
// found once by the program's session (shell/modSystemFolders.h) and handed to the core, which
// asks the system for no folder; a test hands folders of its own.
struct SystemFolders {
    // The program's folder in the user's runtime folder, which the system empties when the user
    // logs out: the document locks, the files of documents with no file of their own yet. Empty
    // when the user has no runtime folder.
    SystemPath runtime;
    // The program's folder in the user's cache folder: the copies of programs whose document's
    // folder takes none, and the files of documents with no file of their own when there is no
    // runtime folder.
    SystemPath cache;
    // The program folder: the compiler library that no registration names is loaded from there.
    SystemPath program;
};
