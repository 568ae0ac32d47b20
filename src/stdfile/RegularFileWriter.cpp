#include "stdfile/RegularFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

#include "stdfile/FileKind.h"

namespace {

// The hidden names of the new files that are to take the place of `target`: ".vorn-", a tag of
// the target's name, "-" and eight letters of chance. As long whatever the target is called, and
// found again by the tag when a write was cut short.
std::string PrefixBeside(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // FNV-1a over the file's name: 48 bits, so that two names in one folder all but never meet.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = start; i < target.size(); ++i) {
        hash ^= static_cast<unsigned char>(target[i]);
        hash *= 0x100000001b3ULL;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string prefix = target.substr(0, start) + ".vorn-";
    for (int shift = 44; shift >= 0; shift -= 4) prefix += kHex[(hash >> shift) & 0xf];
    return prefix + '-';
}

constexpr std::size_t kChanceLetters = 8;

std::string NewNameBeside(const std::string& target) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = PrefixBeside(target);
    for (std::size_t i = 0; i < kChanceLetters; ++i) name += kLetters[pick(engine)];
    return name;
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

RegularFileWriter::Result RegularFileWriter::Open(const std::string& path) {
    Close();
    target_ = path;
    kind_.clear();
    error_ = 0;
    int mode = -1;  // of the file replaced; -1 when there is none
    const Result target = CheckTarget(&mode);
    if (target != Result::Done) return target;
    // O_EXCL creates a new file or nothing: a link or anything else of that name is left alone.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = NewNameBeside(path);
        fd_ =
            ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        if (errno != EEXIST) return Failed(Result::CannotCreate, errno);
    }
    if (fd_ < 0) return Failed(Result::CannotCreate, EEXIST);
    placed_ = false;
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
    if (fd_ < 0) return true;
    bool ok = ::close(fd_) == 0;
    if (!ok) error_ = errno;
    if (!placed_) ::unlink(temporary_.c_str());
    fd_ = -1;
    placed_ = false;
    return ok;
}

RegularFileWriter::Result RegularFileWriter::OpenPlaced(const std::string& path, int& fd) {
    Result result = Open(path);
    if (result == Result::Done) result = Place();
    fd = Release();
    return result;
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
    return result;
}

RegularFileWriter::Result RegularFileWriter::WriteWhole(const std::string& path, const void* data,
                                                        std::size_t size) {
    const Result opened = Open(path);
    if (opened != Result::Done) return opened;
    if (!Write(data, size)) return Result::CannotWrite;
    return Finish();
}

std::vector<std::string> RegularFileWriter::CutShort(const std::string& target) {
    std::vector<std::string> found;
    const std::string prefix = PrefixBeside(target);
    const std::size_t slash = prefix.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : prefix.substr(0, slash + 1);
    const std::string start = prefix.substr(slash == std::string::npos ? 0 : slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != start.size() + kChanceLetters || name.compare(0, start.size(), start)) {
            continue;
        }
        const std::string path = (slash == std::string::npos ? std::string() : folder) + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) found.push_back(path);
    }
    ::closedir(dir);
    return found;
}
