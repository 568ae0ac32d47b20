#include "stdfile/RegularFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <tuple>

#include "stdfile/FileKind.h"

namespace {

// The hidden names of the new files: ".vorn-", eight letters of chance, "-" and the name of the
// file it is to replace, so that what a write cut short left can be told by whoever finds it: the
// document it belongs to and the kind of file. A name too long for that keeps its first part and
// its extension.
constexpr char kMark[] = ".vorn-";
constexpr std::size_t kMarkSize = sizeof kMark - 1;
constexpr std::size_t kChanceLetters = 8;
// Bytes of the target's name a new file's name keeps: with the mark, and a kept copy's words
// added by whoever settles it, well within the longest name a folder takes (255 bytes).
constexpr std::size_t kLongestTargetName = 200;

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string ShortenedName(const std::string& name) {
    if (name.size() <= kLongestTargetName) return name;
    const std::size_t dot = name.rfind('.');
    const std::string extension =
        dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : std::string();
    std::size_t cut = kLongestTargetName - extension.size();
    // Never in the middle of a character.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + extension;
}

// The tag of a target's name that an earlier form of the new files' names held: ".vorn-", twelve
// hexadecimal digits of FNV-1a over the name, "-" and eight letters of chance.
std::string EarlierTag(const std::string& target) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = NameStart(target); i < target.size(); ++i) {
        hash ^= static_cast<unsigned char>(target[i]);
        hash *= 0x100000001b3ULL;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string tag = kMark;
    for (int shift = 44; shift >= 0; shift -= 4) tag += kHex[(hash >> shift) & 0xf];
    return tag + '-';
}
constexpr std::size_t kEarlierNameSize = kMarkSize + 12 + 1 + kChanceLetters;

// The writers' words a new file's name may carry after the mark: ".vorn-<word>-<8 letters>-".
const char* const kWriterWords[] = {RegularFileWriter::kImport, RegularFileWriter::kExport};

std::string NewNameBeside(const std::string& target, const char* writer) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    const std::size_t start = NameStart(target);
    std::string name = target.substr(0, start) + kMark;
    if (writer) name = name + writer + '-';
    for (std::size_t i = 0; i < kChanceLetters; ++i) name += kLetters[pick(engine)];
    return name + '-' + ShortenedName(target.substr(start));
}

// The name of the file that the new file `name` of a folder was to replace, and the writer's word
// its name carries into `writer`; empty when `name` is no new file of a writer.
std::string TargetOf(const std::string& name, const std::vector<std::string>& known,
                     std::string* writer) {
    writer->clear();
    if (name.compare(0, kMarkSize, kMark) != 0) return std::string();
    std::size_t start = kMarkSize;
    for (const char* word : kWriterWords) {
        const std::string marked = std::string(word) + '-';
        if (name.compare(start, marked.size(), marked) == 0) {
            *writer = word;
            start += marked.size();
            break;
        }
    }
    const std::size_t dash = start + kChanceLetters;
    if (name.size() > dash + 1 && name[dash] == '-') {
        bool chance = true;
        for (std::size_t i = start; i < dash; ++i) {
            chance = chance && std::isalnum(static_cast<unsigned char>(name[i]));
        }
        if (chance) return name.substr(dash + 1);
    }
    writer->clear();
    if (name.size() == kEarlierNameSize) {
        for (const std::string& target : known) {
            const std::string tag = EarlierTag(target);
            if (name.compare(0, tag.size(), tag) == 0) return target.substr(NameStart(target));
        }
    }
    return std::string();
}

// Creates the new file `name`, held (flock) before any other process can find it under that
// name, so that no settler takes it for one whose writer is gone: made unnamed, held, then
// named, where the file system can; else made, held, and made again when a settler removed it
// in between. -1 with errno when it cannot be made; EEXIST when another file has the name.
int CreateHeld(const std::string& name) {
    const std::size_t start = NameStart(name);
    const std::string folder = start == 0 ? std::string(".") : name.substr(0, start);
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamed >= 0) {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", unnamed);
        if (::flock(unnamed, LOCK_EX | LOCK_NB) == 0 &&
            ::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return unnamed;
        }
        const int failed = errno;
        ::close(unnamed);
        if (failed == EEXIST) {
            errno = EEXIST;
            return -1;
        }
        // No way to name it (no /proc): made by name below.
    }
    // O_EXCL creates a new file or nothing: a link or anything else of that name is left alone.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat info {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
        // A settler held it first and removes it: another name.
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

}  // namespace

RegularFileWriter::~RegularFileWriter() { Close(); }

RegularFileWriter::Result RegularFileWriter::Failed(Result result, int error) {
    error_ = error;
    return result;
}

RegularFileWriter::Result RegularFileWriter::CheckTarget(int* mode) {
    struct stat info {};
    if (::lstat(target_.c_str(), &info) != 0) {
        return errno == ENOENT ? Result::Done : Failed(Result::CannotCreate, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        kind_ = FileKindName(info.st_mode);
        return Result::NotAFile;
    }
    if (mode) *mode = static_cast<int>(info.st_mode & 0777);
    return Result::Done;
}

RegularFileWriter::Result RegularFileWriter::Open(const std::string& path, const char* writer) {
    Close();
    target_ = path;
    kind_.clear();
    error_ = 0;
    int mode = -1;  // of the file replaced; -1 when there is none
    const Result target = CheckTarget(&mode);
    if (target != Result::Done) return target;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = NewNameBeside(path, writer);
        fd_ = CreateHeld(temporary_);
        if (fd_ >= 0) break;
        if (errno != EEXIST) return Failed(Result::CannotCreate, errno);
    }
    if (fd_ < 0) return Failed(Result::CannotCreate, EEXIST);
    placed_ = false;
    // The hold goes with the open file, which is closed before the rename: a second descriptor
    // of it keeps the hold until then.
    heldFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (heldFd_ < 0) {
        const int failed = errno;
        Close();
        return Failed(Result::CannotCreate, failed);
    }
    // Whoever could read the file it replaces still can.
    if (mode >= 0) (void)::fchmod(fd_, static_cast<mode_t>(mode));
    return Result::Done;
}

bool RegularFileWriter::Write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        if (fd_ < 0) return false;
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        if (n == 0) {
            error_ = ENOSPC;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

RegularFileWriter::Result RegularFileWriter::Place() {
    if (fd_ < 0 || placed_) return Failed(Result::CannotWrite, EBADF);
    // Again: something else may have taken the name since the file was opened.
    const Result target = CheckTarget(nullptr);
    if (target != Result::Done) return target;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return Failed(Result::CannotWrite, errno);
    }
    placed_ = true;
    // In place, it is no new file to hold any more.
    ::close(heldFd_);
    heldFd_ = -1;
    return Result::Done;
}

int RegularFileWriter::Release() {
    if (!placed_) {
        Close();
        return -1;
    }
    const int fd = fd_;
    fd_ = -1;
    placed_ = false;
    return fd;
}

bool RegularFileWriter::Close() {
    if (fd_ < 0) {
        CloseFiles();
        return true;
    }
    // Removed while still held, so that no settler finds it unheld.
    if (!placed_) ::unlink(temporary_.c_str());
    bool ok = ::close(fd_) == 0;
    if (!ok) error_ = errno;
    fd_ = -1;
    CloseFiles();
    placed_ = false;
    return ok;
}

void RegularFileWriter::CloseFiles() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (heldFd_ >= 0) ::close(heldFd_);
    heldFd_ = -1;
}

RegularFileWriter::Result RegularFileWriter::Finish() {
    if (fd_ < 0 || placed_) return Failed(Result::CannotWrite, EBADF);
    // A disk that fills may take the bytes and refuse them only when they go to the disk, at
    // the sync or the close: both come before the rename.
    if (::fsync(fd_) != 0) {
        const int refused = errno;
        Close();
        return Failed(Result::CannotWrite, refused);
    }
    const int fd = fd_;
    fd_ = -1;
    const bool closed = ::close(fd) == 0;
    if (!closed) error_ = errno;
    Result result = closed ? CheckTarget(nullptr) : Result::CannotWrite;
    if (result == Result::Done && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        result = Failed(Result::CannotWrite, errno);
    }
    if (result != Result::Done) ::unlink(temporary_.c_str());
    CloseFiles();
    return result;
}

RegularFileWriter::Result RegularFileWriter::WriteWhole(const std::string& path, const void* data,
                                                        std::size_t size, const char* writer) {
    const Result opened = Open(path, writer);
    if (opened != Result::Done) return opened;
    if (!Write(data, size)) return Result::CannotWrite;
    return Finish();
}

void RegularFileWriter::LeftBehind(const std::string& folder, const std::vector<std::string>& known,
                                   const std::function<void(const Leftover&)>& settle) {
    const std::string opened = folder.empty() ? std::string(".") : folder;
    // Told in one order whatever the folder's: by target, the oldest first.
    struct Found {
        std::string name;
        std::string target;
        std::string writer;
        std::int64_t modified;
    };
    std::vector<Found> found;
    if (DIR* dir = ::opendir(opened.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            std::string writer;
            std::string target = TargetOf(entry->d_name, known, &writer);
            struct stat info {};
            if (target.empty() ||
                ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            found.push_back(
                {entry->d_name, std::move(target), std::move(writer),
                 std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
        }
        ::closedir(dir);
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.target, a.modified, a.name) < std::tie(b.target, b.modified, b.name);
    });
    const std::string within = opened + '/';
    for (const Found& each : found) {
        const std::string path = within + each.name;
        const int fd =
            ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // A file whose writer is at work is held; a lock of a network folder that takes no
        // exclusive hold of a file opened to be read is asked for a shared one.
        const bool gone = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                          (::flock(fd, LOCK_EX | LOCK_NB) == 0 ||
                           (errno == EBADF && ::flock(fd, LOCK_SH | LOCK_NB) == 0));
        // Still there once held: another settler may have taken it in between.
        struct stat now {};
        if (gone && ::lstat(path.c_str(), &now) == 0 && now.st_ino == info.st_ino &&
            now.st_dev == info.st_dev) {
            settle(Leftover{path, within + each.target, each.writer, info.st_uid});
        }
        ::close(fd);
    }
}
