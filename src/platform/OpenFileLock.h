#pragma once

#include <sys/types.h>

#include "platform/Failure.h"
#include "platform/SystemPath.h"

// The system's lock (flock) on a file that is no lock file: the document itself, whatever name
// reaches it (a hard link, a linked folder) and whoever runs the copy that holds it, for as long
// as the copy runs. It needs no folder that takes a lock file and no shared runtime folder; it
// names no holder. Nothing is ever waited for.
class OpenFileLock {
public:
    enum class Result {
        Taken,      // this copy holds it now
        Held,       // another copy that runs holds it
        Unchecked,  // the file cannot be opened, or its system takes no lock: nothing is known
    };
    // What Take found, and, when the lock was not taken, the failure that says why in words.
    struct Attempt {
        Result result = Result::Taken;
        Failure failure;
        bool operator==(Result other) const { return result == other; }
    };

    OpenFileLock() = default;
    ~OpenFileLock();
    OpenFileLock(OpenFileLock&& other) noexcept;
    OpenFileLock& operator=(OpenFileLock&& other) noexcept;
    OpenFileLock(const OpenFileLock&) = delete;
    OpenFileLock& operator=(const OpenFileLock&) = delete;

    // Takes the lock of the regular file at `path` (through a link, the file it leads to).
    Attempt Take(const SystemPath& path);
    void Release();

    bool Held() const { return fd_ >= 0; }
    // Whether the lock held is on the file at `path` (the same file under any name).
    bool IsOn(const SystemPath& path) const;
    // Whether a lock of this copy's, any one, is on the file at `path`: one the copy holds
    // itself is no other copy's.
    static bool HeldHere(const SystemPath& path);

private:
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};
