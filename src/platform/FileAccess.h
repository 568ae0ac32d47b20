#pragma once

#include <QString>

// Asks the system, before a file is read or written, whether the user may do it there, and
// says why not in plain words. The tests run as a user whom permissions do not stop: they
// install a stand-in that refuses as a read-only folder, a locked file or a full disk would.
class FileAccess {
public:
    enum class Mode { Read, Write };

    virtual ~FileAccess() = default;
    // 0 when `path` may be used: a file read, or written (replaced, or created in its folder),
    // a folder read or written into. Otherwise the system's error number (EACCES, EROFS,
    // ENOSPC, ENAMETOOLONG, ...).
    virtual int Denied(const QString& path, Mode mode) const;

    static const FileAccess& Current();
    // Installs `access` (not owned; nullptr restores the system's). Answers the previous one.
    static const FileAccess* SetCurrent(const FileAccess* access);

    // An error number in plain words: "it is read-only for you", "the disk is full", ...
    static QString Reason(int error, Mode mode);
};

// Installs a FileAccess for the lifetime of the guard and restores the previous one after.
class ScopedFileAccess {
public:
    explicit ScopedFileAccess(const FileAccess* access)
        : previous_(FileAccess::SetCurrent(access)) {}
    ~ScopedFileAccess() { FileAccess::SetCurrent(previous_); }
    ScopedFileAccess(const ScopedFileAccess&) = delete;
    ScopedFileAccess& operator=(const ScopedFileAccess&) = delete;

private:
    const FileAccess* previous_;
};
