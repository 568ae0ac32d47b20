#include "shell/HelpFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>

#include "platform/FileAccess.h"
#include "platform/NativeName.h"
#include "platform/SystemPath.h"

namespace {

// What stands at `path` when it is no regular file, in plain words; empty for a file or nothing.
QString KindOf(const QString& path) {
    struct stat info {};
    if (::stat(SystemPath(path).c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return QString();
    }
    if (S_ISDIR(info.st_mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(info.st_mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(info.st_mode)) return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

}  // namespace

HelpFolder::HelpFolder(const QString& folder) : folder_(QFileInfo(folder).canonicalFilePath()) {}

QString HelpFolder::FileOf(const QUrl& url) const {
    if (folder_.isEmpty() || !url.isLocalFile()) return QString();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (!file.startsWith(folder_ + u'/')) return QString();
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > kMaxFileBytes) return QString();
    return file;
}

std::optional<QByteArray> HelpFolder::Read(const QUrl& url) const {
    const QString file = FileOf(url);
    if (file.isEmpty()) return std::nullopt;
    // Looked at again once open: the name may have been given to something else meanwhile.
    const int fd =
        ::open(SystemPath(file).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes) {
        QByteArray read(qsizetype(info.st_size) + 1, Qt::Uninitialized);
        qsizetype size = 0;
        for (;;) {
            const ssize_t n = ::read(fd, read.data() + size, size_t(read.size() - size));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            size += n;
            if (size == read.size()) break;  // grown since: more than was there
        }
        if (size <= info.st_size) bytes = read.left(size);
    }
    ::close(fd);
    return bytes;
}

QString HelpFolder::Fault(const QString& path) {
    const QString shown = ShownName(path);
    const QString reinstall = QStringLiteral("install the program again to have its help.");
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("%1 is not there: ").arg(shown) + reinstall;
    if (const QString kind = KindOf(path); !kind.isEmpty()) {
        return QStringLiteral("%1 is %2, not a help file: remove it, then ").arg(shown, kind) +
               reinstall;
    }
    if (info.size() > kMaxFileBytes) {
        return QStringLiteral("%1 is larger than %2 MiB, which no help file is: ")
                   .arg(shown)
                   .arg(kMaxFileBytes >> 20) +
               reinstall;
    }
    using Mode = FileAccess::Mode;
    if (const int denied = FileAccess::Current().Denied(path, Mode::Read)) {
        return QStringLiteral("%1 cannot be read: %2. Ask for access to it, or ")
                   .arg(shown, FileAccess::Reason(denied, Mode::Read)) +
               reinstall;
    }
    if (HelpFolder(info.absolutePath()).FileOf(QUrl::fromLocalFile(path)).isEmpty()) {
        return QStringLiteral("%1 leads to a file outside the help folder: ").arg(shown) +
               reinstall;
    }
    return QString();
}
