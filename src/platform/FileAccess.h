#pragma once

#include <QString>

#include "platform/SessionServices.h"
#include "platform/SystemPath.h"

// Asks the system, before a file is read or written, whether the user may do it there, and
// says why not in plain words. The tests run as a user whom permissions do not stop: they
// install a stand-in that refuses as a read-only folder, a locked file or a full disk would;
// until one is installed the system answers.
class FileAccess : public CurrentService<const FileAccess> {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    enum class Mode { Read, Write };

    virtual ~FileAccess() = default;
    // 0 when `path` may be used: a file read, or written (replaced, or created in its folder),
    // a folder read or written into. Otherwise the system's error number (EACCES, EROFS,
    // ENOSPC, ENAMETOOLONG, ...; EPERM for another user's file in a folder with the sticky bit,
    // which only its owner may replace).
    virtual int Denied(const SystemPath& path, Mode mode) const;

    // Who owns a file or folder and who may change it, links followed: the owner's user id and
    // the permission bits (set-id and sticky bits included); `error` is the system's error number
    // when it cannot tell (ENOENT: missing; EACCES: a folder above may not be searched).
    struct Ownership {
        int error = 0;
        uint owner = 0;
        uint mode = 0;
    };
    virtual Ownership OwnershipOf(const SystemPath& path) const;

    // An error number in plain words: "it is read-only for you", "the disk is full", ...
    static QString Reason(int error, Mode mode);
    // The same of a file's folder: "its folder is read-only for you", ...
    static QString FolderReason(int error, Mode mode);
};
template <>
const FileAccess& CurrentService<const FileAccess>::StandIn();
