#pragma once

#include "document/SupportFiles.h"
#include "model/CommSettings.h"
#include "model/SystemFolders.h"
#include "model/UserFolders.h"
#include "platform/NativeFiles.h"
#include "stdfile/ProgramFolderName.h"

// The user's folders, serial line and support files that a test program of the core (or of a
// window below the shell) hands what it tries, as a program's shell hands the session's own:
// the test program's own, made on first use and kept until it ends, with no session.
struct TestSessionObjects {
    UserFolders folders;
    CommSettings comm;
    SupportFiles support;
    // The program's folders in the runtime and cache folders the test program's main set
    // (XDG_RUNTIME_DIR, XDG_CACHE_HOME), as the shell finds them; no program folder.
    SystemFolders system{ProgramFolderIn("XDG_RUNTIME_DIR"), ProgramFolderIn("XDG_CACHE_HOME"), {}};

    // Back to what a first start has (every default), the folders made, as the main window's load
    // leaves them with an empty settings store.
    void Reset() {
        folders = UserFolders();
        comm = CommSettings();
        for (int i = 0; i < UserFolders::kCount; ++i) {
            MakeFolderPath(folders.Path(UserFolders::Folder(i)));
        }
    }

    // The variable's bytes as the system has them.
    static SystemPath ProgramFolderIn(const char* variable) {
        const SystemPath folder = SystemPath::FromNative(qgetenv(variable));
        return folder.IsEmpty() ? SystemPath() : folder.Join(QLatin1String(kProgramFolderName));
    }

    static TestSessionObjects& Get() {
        static TestSessionObjects objects;
        return objects;
    }
};
