#include "legacy/ArchiveUnpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/SystemPath.h"

namespace {

constexpr size_t kPiece = 64 * 1024;
// The longest file name the scratch folder's file system takes.
constexpr qsizetype kMaxNameBytes = 255;
// The longest member name a message shows.
constexpr qsizetype kMaxShownName = 120;

// A number as the user reads it: 1,073,741,824.
QString Bytes(qint64 value) { return QLocale(QLocale::English).toString(value); }

QString NotAnOldArchive() {
    return QStringLiteral(
        " The archive is damaged or is no old program archive; nothing of it was imported.");
}

QString SystemWords(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The member's name as the archive stores it, fit for a message: control characters shown as
// "?", a long name cut.
QString ShownMember(const char* path) {
    QString name = path ? QString::fromUtf8(path) : QStringLiteral("(no name)");
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'?';
    }
    if (name.size() > kMaxShownName) name = name.left(kMaxShownName) + QStringLiteral("...");
    return name;
}

// The member's file name without its folders (DOS archives may separate them with a
// backslash); empty when nothing of it can be a file name of the folder.
QByteArray FlatName(const char* path) {
    if (!path) return {};
    const QByteArray stored(path);
    const qsizetype slash = std::max(stored.lastIndexOf('/'), stored.lastIndexOf('\\'));
    const QByteArray name = stored.mid(slash + 1);
    if (name == "." || name == ".." || name.size() > kMaxNameBytes) return {};
    return name;
}

// A name that no text can name is never looked up: it is left out.
bool IsValidText(const QByteArray& name) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder runs only when its result is made into text.
    const QString text = decoder.decode(name);
    return !decoder.hasError();
}

// Writes all of `size` bytes; false with errno on failure.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

ArchiveUnpacker::~ArchiveUnpacker() {
    if (archive_) archive_read_free(archive_);
    if (archiveFd_ >= 0) close(archiveFd_);
    if (folderFd_ >= 0) close(folderFd_);
}

Expected<void> ArchiveUnpacker::Unpack(const SystemPath& archivePath, const SystemPath& folder) {
    if (!folder.IsEmpty()) {
        folderFd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (folderFd_ < 0) {
        return Fail(QStringLiteral(
            "No temporary folder could be made to unpack it in. Make room in the temporary "
            "folder, then import again."));
    }
    archiveName_ = SystemPath(archivePath.FileName()).Shown();
    if (Expected<void> opened = Open(archivePath); !opened) return opened;
    return UnpackAll();
}

Expected<void> ArchiveUnpacker::Open(const SystemPath& archivePath) {
    // Not blocking: a named pipe chosen as the archive must not hang the import.
    archiveFd_ = open(archivePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (archiveFd_ < 0) {
        return Fail(QStringLiteral("It cannot be read (") + SystemWords(errno) +
                    QStringLiteral("). Check that the file is there and that you may read it."));
    }
    struct stat info {};
    if (fstat(archiveFd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        return Fail(
            QStringLiteral("It is no file but a folder or a device. Choose the archive "
                           "file itself."));
    }
    if (info.st_size > kMaxArchiveFileBytes) {
        return Fail(QStringLiteral("It is ") + Bytes(info.st_size) +
                    QStringLiteral(" bytes long, but an old program archive is at most ") +
                    Bytes(kMaxArchiveFileBytes) +
                    QStringLiteral(" bytes long (its largest members stored whole, with the "
                                   "headers of ") +
                    Bytes(kMaxArchiveMembers) + QStringLiteral(" members).") + NotAnOldArchive());
    }
    fcntl(archiveFd_, F_SETFL, fcntl(archiveFd_, F_GETFL) & ~O_NONBLOCK);
    archive_ = archive_read_new();
    // Only PKZIP archives, read member after member from the start: the archive's own list of
    // its members (at its end) is never read, so no member is known before it is reached and
    // reading stops at the first member too many, whatever the list would say.
    if (!archive_ || archive_read_support_format_zip_streamable(archive_) != ARCHIVE_OK ||
        archive_read_open_fd(archive_, archiveFd_, kPiece) != ARCHIVE_OK) {
        return Fail(QStringLiteral("The archive is damaged or is not an archive (") +
                    LibraryWords() + QStringLiteral("). Use an undamaged copy of it."));
    }
    return Success();
}

Expected<void> ArchiveUnpacker::UnpackAll() {
    QString previous;
    for (;;) {
        archive_entry* entry = nullptr;
        const int result = archive_read_next_header(archive_, &entry);
        if (result == ARCHIVE_EOF) return Success();
        if (result < ARCHIVE_WARN) {
            return Fail((previous.isEmpty()
                             ? QStringLiteral("The archive is damaged or is not an archive (")
                             : QStringLiteral("The archive is damaged after its member ") +
                                   previous + QStringLiteral(" (")) +
                        LibraryWords() + QStringLiteral("). Use an undamaged copy of it."));
        }
        const char* path = archive_entry_pathname(entry);
        const QString shown = ShownMember(path);
        if (++members_ > kMaxArchiveMembers) {
            return Fail(QStringLiteral("It holds more than ") + Bytes(kMaxArchiveMembers) +
                        QStringLiteral(" members (the member ") + shown +
                        QStringLiteral(" is one too many), but an old program archive holds a "
                                       "few dozen: one for each table file of a program and one "
                                       "for each netlist its sequence names.") +
                        NotAnOldArchive());
        }
        previous = shown;
        // Only plain files, each a file of its own: no link is ever made, and a folder has no
        // business among the members.
        if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry)) continue;
        const QByteArray name = FlatName(path);
        if (name.isEmpty() || !IsValidText(name)) continue;
        // The member becomes a file of this system here, under its own bytes.
        if (Expected<void> copied = CopyMember(SystemPath::FromNative(name), shown); !copied) {
            return copied;
        }
    }
}

Expected<void> ArchiveUnpacker::CopyMember(const SystemPath& name, const QString& shownMember) {
    const int fd = openat(folderFd_, name.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    const auto notWritten = [&](int error) {
        return Fail(QStringLiteral("Its member ") + shownMember +
                    QStringLiteral(" could not be written into the temporary folder (") +
                    SystemWords(error) +
                    QStringLiteral("). Make room in the temporary folder, then import again."));
    };
    if (fd < 0) return notWritten(errno);
    written_.insert(name.Native());
    QByteArray buffer(kPiece, Qt::Uninitialized);
    qint64 memberBytes = 0;
    for (;;) {
        const la_ssize_t n = archive_read_data(archive_, buffer.data(), kPiece);
        if (n == 0) break;
        QString failure;
        if (n < 0) {
            failure = QStringLiteral("The archive is damaged: its member ") + shownMember +
                      QStringLiteral(" cannot be unpacked (") + LibraryWords() +
                      QStringLiteral("). Use an undamaged copy of it.");
        } else if ((memberBytes += n) > kMaxMemberBytes) {
            failure = QStringLiteral("The member ") + shownMember +
                      QStringLiteral(" unpacks to more than ") + Bytes(kMaxMemberBytes) +
                      QStringLiteral(
                          " bytes, but a member of an old program archive holds at "
                          "most ") +
                      Bytes(kMaxMemberBytes) +
                      QStringLiteral(" bytes (32,767 lines of 256 characters).") +
                      NotAnOldArchive();
        } else if ((totalBytes_ += n) > kMaxArchiveBytes) {
            failure = QStringLiteral("Its members unpack to more than ") + Bytes(kMaxArchiveBytes) +
                      QStringLiteral(" bytes together (the limit was passed in the member ") +
                      shownMember + QStringLiteral("), but an old program archive holds at most ") +
                      Bytes(kMaxArchiveBytes) +
                      QStringLiteral(" bytes (eight tables of 32,767 lines of 256 characters).") +
                      NotAnOldArchive();
        } else if ((importBytes_ += n) > kMaxImportBytes) {
            passedImportLimit_ = true;
            failure = ImportLimitPassed(QStringLiteral("unpack to"),
                                        QStringLiteral("the member ") + shownMember +
                                            QStringLiteral(" of ") + archiveName_);
        } else if (!WriteAll(fd, buffer.constData(), size_t(n))) {
            const int error = errno;
            close(fd);
            return notWritten(error);
        }
        if (!failure.isEmpty()) {
            close(fd);
            return Fail(failure);
        }
    }
    if (close(fd) != 0) return notWritten(errno);
    return Success();
}

QString ImportLimitPassed(const QString& how, const QString& passedIn) {
    return QStringLiteral("The archive and the sibling archives its sequence names ") + how +
           QStringLiteral(" more than ") + Bytes(kMaxImportBytes) +
           QStringLiteral(" bytes together (the limit was passed in ") + passedIn +
           QStringLiteral("), but a whole job holds at most ") + Bytes(kMaxImportBytes) +
           QStringLiteral(
               " bytes (four old program archives of the largest size), so nothing of it "
               "was imported. The .VOR files beside it that its sequence names are far "
               "larger than the netlists of any job: check them, then import again.");
}

Failure ArchiveUnpacker::Fail(const QString& reason) {
    for (const QByteArray& name : std::as_const(written_)) unlinkat(folderFd_, name.constData(), 0);
    written_.clear();
    return Failure::Said(reason);
}

QString ArchiveUnpacker::LibraryWords() const {
    const char* words = archive_ ? archive_error_string(archive_) : nullptr;
    return words ? QString::fromLocal8Bit(words).simplified() : QStringLiteral("unknown format");
}
