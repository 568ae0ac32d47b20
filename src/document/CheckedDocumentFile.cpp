#include "document/CheckedDocumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "document/modFileCauses.h"
#include "document/modProgramFile.h"
#include "platform/ContentDigest.h"
#include "platform/FileAccess.h"
#include "platform/SystemPath.h"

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
        // Room for exactly what is wanted: a growing array would take up to twice that.
        if (want > bytes.capacity()) bytes.reserve(want);
        bytes.resize(want);
        while (filled < want && error_ == 0) {
            const ssize_t n = ::read(fd_, bytes.data() + filled, std::size_t(want - filled));
            if (n == 0) {
                ended_ = true;
            } else if (n > 0) {
                digest_.AddData(QByteArrayView(bytes.constData() + filled, n));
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
    // The digest of every byte read, taken before anything is let go of.
    QByteArray Digest() const { return digest_.Result(); }

private:
    int fd_;
    ContentDigest digest_;
    bool ended_ = false;
    int error_ = 0;
};

// Takes the reserved texts at `spans` (in file order) out of `bytes`, each left as an empty
// text; answers how many bytes went.
qsizetype DropReservedTexts(QByteArray& bytes, const QList<DocSpan>& spans) {
    char* data = bytes.data();
    qsizetype to = spans.first().offset;
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const DocSpan& span = spans[i];
        data[to - 2] = 0;  // its length, which the last move brought along
        data[to - 1] = 0;
        const qsizetype from = span.offset + span.length;
        const qsizetype next = i + 1 < spans.size() ? spans[i + 1].offset : bytes.size();
        std::memmove(data + to, data + from, std::size_t(next - from));
        to += next - from;
    }
    const qsizetype dropped = bytes.size() - to;
    bytes.truncate(to);
    return dropped;
}

}  // namespace

Expected<std::unique_ptr<CheckedDocumentFile>> CheckedDocumentFile::Read(const FileAccess& access,
                                                                         const SystemPath& path) {
    try {
        return ReadWithin(access, path);
    } catch (const std::bad_alloc&) {
        // Whatever the read held went with the exception.
        return DocumentFormatError::ReadFailure(QStringLiteral("start"),
                                                QStringLiteral("out of memory"), 0)
            .Because(TooLargeDocumentCause(path));
    }
}

Expected<std::unique_ptr<CheckedDocumentFile>> CheckedDocumentFile::ReadWithin(
    const FileAccess& access, const SystemPath& path) {
    const QString start = QStringLiteral("start");
    auto cannotRead = [&](int why) {
        return DocumentFormatError::ReadFailure(start, qt_error_string(why), 0)
            .Because(OpenCause(access, path, why));
    };
    if (const int denied = access.Denied(path, FileAccess::Mode::Read)) {
        return cannotRead(denied);
    }
    // Without waiting, in case the path became a pipe since it was chosen.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return cannotRead(errno);
    Reading file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return cannotRead(errno);
    if (!S_ISREG(info.st_mode)) {
        return DocumentFormatError::ReadFailure(start, QStringLiteral("not a file"), 0)
            .Because(MissingDocumentCause(path));
    }

    // The records are read piece by piece until their end is in: the file's size says nothing
    // of where they end. The reserved texts of the headers, which nothing reads, are let go of
    // as each piece is scanned, so that only what the document keeps is held; a piece is then
    // as large as what is held. Each scan goes on from the block where the last one stopped.
    std::unique_ptr<CheckedDocumentFile> checked(new CheckedDocumentFile(path));
    QByteArray& bytes = checked->bytes_;
    qint64 dropped = 0;  // bytes of the file let go of
    qsizetype want = qsizetype(std::min<qint64>(qint64(info.st_size) + 1, kFirstPiece));
    DocumentFileMap::Progress progress;
    for (;;) {
        if (!file.ReadUpTo(bytes, want)) return cannotRead(file.Error());
        QList<DocSpan> reserved;
        Expected<DocumentFileMap> scanned = DocumentFileMap::Scan(bytes, &reserved, &progress);
        if (!reserved.isEmpty()) {
            // Scanned again without them before more is read: the map points into the bytes.
            dropped += DropReservedTexts(bytes, reserved);
            want = bytes.size();
            continue;
        }
        if (scanned) {
            checked->map_ = std::move(scanned).Value();
            break;
        }
        if (!scanned.Error().IsCutShort() || file.Ended()) {
            DocumentFormatError error = scanned.Error();
            error.Because(DamagedDocumentCause(path, bytes, error));
            return error;
        }
        // As much again, or what the file said it still holds when that is less (one byte
        // more, to see it end): its bytes then need no room they do not use.
        qsizetype more = std::max(bytes.size(), kFirstPiece);
        const qint64 left = qint64(info.st_size) - dropped - bytes.size();
        if (left >= 0 && left < more) more = qsizetype(left) + 1;
        want = bytes.size() + more;
    }

    // What follows the end record is kept only as far as an analyzer program may go.
    const char* const mapped = bytes.constData();
    const qsizetype mappedSize = bytes.size();
    const qsizetype end = mappedSize - checked->map_->Program().size();
    constexpr qsizetype kMost = qsizetype(kMaxProgramBytes);
    const qint64 stated = qint64(info.st_size) - dropped - end;
    if (!file.Ended() && stated <= kMost && !file.ReadUpTo(bytes, end + kMost + 1)) {
        return cannotRead(file.Error());
    }
    const qsizetype held = bytes.size() - end;
    if (held > kMost || (!file.Ended() && stated > kMost)) {
        checked->leftOut_ = std::max<qint64>(stated, held);
        bytes.truncate(end);
    }
    // Read to its end, the file's bytes are known by their digest: a save asks before writing
    // over other bytes, not over the same ones touched.
    checked->stamp_ = FileStamp::Of(info, file.Ended() ? file.Digest() : QByteArray());
    // The room of a piece read ahead goes back.
    if (bytes.capacity() - bytes.size() > kFirstPiece / 16) bytes.squeeze();
    // The map points into the bytes: moved onto them when they moved or changed after the end
    // record (the records themselves stand as they were scanned).
    if (bytes.constData() != mapped || bytes.size() != mappedSize) checked->map_->Rebase(bytes);
    // The document is built from the map once: the long texts it has read need not stay.
    checked->map_->LetGoOfLongTexts();
    return checked;
}
