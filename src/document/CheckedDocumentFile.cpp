#include "document/CheckedDocumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "document/modFileCauses.h"
#include "document/modProgramFile.h"
#include "platform/FileAccess.h"

namespace {

// The first piece read: every document short of the largest is read in one.
constexpr qsizetype kFirstPiece = qsizetype{16} << 20;

// An open document file, read on piece by piece into one byte array.
class Reading {
public:
    explicit Reading(int fd) : fd_(fd) {}
    ~Reading() { ::close(fd_); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // Reads on until `bytes` holds `want` bytes or the file has ended; false when the system
    // refuses (its error number in Error()).
    bool ReadUpTo(QByteArray& bytes, qsizetype want) {
        qsizetype filled = bytes.size();
        if (ended_ || filled >= want) return true;
        bytes.resize(want);
        while (filled < want && error_ == 0) {
            const ssize_t n = ::read(fd_, bytes.data() + filled, std::size_t(want - filled));
            if (n == 0) {
                ended_ = true;
            } else if (n > 0) {
                filled += n;
                continue;
            } else if (errno == EINTR) {
                continue;
            } else {
                error_ = errno;
            }
            break;
        }
        bytes.resize(filled);
        return error_ == 0;
    }
    bool Ended() const { return ended_; }
    int Error() const { return error_; }

private:
    int fd_;
    bool ended_ = false;
    int error_ = 0;
};

}  // namespace

std::unique_ptr<CheckedDocumentFile> CheckedDocumentFile::Read(const QString& path,
                                                               DocumentFormatError* error) {
    const QString start = QStringLiteral("start");
    auto cannotRead = [&](int why) {
        *error = DocumentFormatError::ReadFailure(start, qt_error_string(why), 0)
                     .Because(OpenCause(path, why));
        return nullptr;
    };
    if (const int denied = FileAccess::Current().Denied(path, FileAccess::Mode::Read)) {
        return cannotRead(denied);
    }
    // Without waiting, in case the path became a pipe since it was chosen.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return cannotRead(errno);
    Reading file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return cannotRead(errno);
    if (!S_ISREG(info.st_mode)) {
        *error = DocumentFormatError::ReadFailure(start, QStringLiteral("not a file"), 0)
                     .Because(MissingDocumentCause(path));
        return nullptr;
    }

    // The records are read piece by piece, each piece twice the last, until their end is in:
    // the file's size says nothing of where they end.
    std::unique_ptr<CheckedDocumentFile> checked(new CheckedDocumentFile(path));
    QByteArray& bytes = checked->bytes_;
    qsizetype want = qsizetype(std::min<qint64>(qint64(info.st_size) + 1, kFirstPiece));
    for (;;) {
        if (!file.ReadUpTo(bytes, want)) return cannotRead(file.Error());
        checked->map_ = DocumentFileMap::Scan(bytes, error);
        if (checked->map_) break;
        if (!error->IsCutShort() || file.Ended()) {
            error->Because(DamagedDocumentCause(path, bytes, *error));
            return nullptr;
        }
        want = bytes.size() * 2;
    }

    // What follows the end record is kept only as far as an analyzer program may go.
    const char* const mapped = bytes.constData();
    const qsizetype mappedSize = bytes.size();
    const qsizetype end = mappedSize - checked->map_->Program().size();
    constexpr qsizetype kMost = qsizetype(kMaxProgramBytes);
    const qint64 stated = qint64(info.st_size) - end;
    if (!file.Ended() && stated <= kMost && !file.ReadUpTo(bytes, end + kMost + 1)) {
        return cannotRead(file.Error());
    }
    const qsizetype held = bytes.size() - end;
    if (held > kMost || (!file.Ended() && stated > kMost)) {
        checked->leftOut_ = std::max<qint64>(stated, held);
        bytes.truncate(end);
        bytes.squeeze();
    }
    // The map points into the bytes: mapped again when they moved or changed.
    if (bytes.constData() != mapped || bytes.size() != mappedSize) {
        checked->map_ = DocumentFileMap::Scan(bytes, error);
        if (!checked->map_) {
            error->Because(DamagedDocumentCause(path, bytes, *error));
            return nullptr;
        }
    }
    return checked;
}
