#pragma once
// A disk of a few kilobytes at a folder, for a write that must meet a full disk as a user's
// would. Only for a child process (vorn_test::RunInChild): the disk is mounted in a mount
// namespace of the child's own, so no other process sees it and it goes when the child ends,
// whatever way it ends. Plain C++ and POSIX.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vorn_test {

namespace detail {

inline bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return written;
}

}  // namespace detail

// Mounts an empty disk of `bytes` at `folder`; "" when done, else why not. As root a mount
// namespace is enough; any other user gets one inside a user namespace of its own.
inline std::string MountSmallDisk(const std::string& folder, unsigned long bytes) {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return std::string("no mount namespace: ") + std::strerror(errno);
        }
        detail::WriteProcFile("/proc/self/setgroups", "deny");
        if (!detail::WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !detail::WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return std::string("no user mapping: ") + std::strerror(errno);
        }
    }
    // Nothing mounted here reaches the namespace the child came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("mounts not made private: ") + std::strerror(errno);
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("vorn-small-disk", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.c_str()) != 0) {
        return std::string("no disk mounted: ") + std::strerror(errno);
    }
    return std::string();
}

// Fills the disk that holds `folder` with a file there of every byte it still takes; false
// when that cannot be done.
inline bool FillDisk(const std::string& folder) {
    const int fd =
        ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    static const char zeros[4096] = {};
    bool full = false;
    for (;;) {
        if (::write(fd, zeros, sizeof zeros) >= 0) continue;
        // The last bytes go one at a time, so that not one is left.
        if (errno == ENOSPC) {
            while (::write(fd, zeros, 1) == 1) {
            }
            full = errno == ENOSPC;
        }
        break;
    }
    ::close(fd);
    return full;
}

}  // namespace vorn_test
