#pragma once

#include "model/SystemFolders.h"
#include "shell/SessionObjects.h"

// The session's system folders as a test hands them (Folders(), changed at will), given back as
// they were when this goes.
class ScopedSystemFolders {
public:
    ScopedSystemFolders() = default;
    ~ScopedSystemFolders() { system_ = before_; }
    ScopedSystemFolders(const ScopedSystemFolders&) = delete;
    ScopedSystemFolders& operator=(const ScopedSystemFolders&) = delete;

    SystemFolders& Folders() { return system_; }

private:
    SystemFolders& system_ = SessionObjects::Current().system;
    const SystemFolders before_ = system_;
};
