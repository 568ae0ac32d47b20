#pragma once

#include "document/SupportFiles.h"
#include "model/CommSettings.h"
#include "model/SessionSettings.h"
#include "model/UserFolders.h"
#include "platform/SessionServices.h"
#include "shell/modSystemFolders.h"

// The session's own settings and support files, whatever document is open: kept by the shell,
// which hands them to the core's reads, imports and compiles and to the windows below it that use
// them (the compile and download windows). A test of the core makes its own.
struct SessionObjects {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;
    // The folders of the user's files (read from the settings store at the main window's load,
    // LoadUserFolders).
    UserFolders folders;
    // The folders the program keeps its own files in (the document locks, the cached programs,
    // the compiler library), as the system gives them; the program's session finds them again
    // when it starts.
    SystemFolders system = FindSystemFolders();
    // The serial line of the download (read at the main window's load, LoadCommSettings).
    CommSettings comm;
    // The privilege login.
    SessionSettings settings;
    // The support files' problems, the macro files told about and the optional cache.
    SupportFiles support;

    // The session's one.
    static SessionObjects& Current();
};
