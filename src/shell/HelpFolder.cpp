/*
 * Decides which help files may be shown and read. FileOf canonicalises a file URL's path and
 * accepts it only if it lies below the canonical folder and is a regular file within
 * kMaxFileBytes. Read checks that again and reads with a reader that refuses links and caps the
 * size. Fault names the first of these checks that one path fails, and each of its messages ends
 * with the advice to reinstall.
 */
#include "shell/HelpFolder.h"

#include <sys/stat.h>

#include "platform/FileAccess.h"
#include "platform/NativeFiles.h"
#include "stdfile/RegularFileReader.h"

namespace {

// What stands at `path` when it is no regular file, in plain words; empty for a file or nothing.
QString KindOf(const SystemPath& path) {
    struct stat info {};
    // A failed stat or a regular file gives empty, which leaves the remaining checks of Fault to
    // speak.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return QString();
    }
    if (S_ISDIR(info.st_mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(info.st_mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(info.st_mode)) return QStringLiteral("a socket");
    // Any other non-regular kind, such as a character or block device, is called a device.
    return QStringLiteral("a device");
}

}  // namespace

HelpFolder::HelpFolder(const SystemPath& folder) : folder_(folder.Canonical()) {}

SystemPath HelpFolder::FileOf(const QUrl& url) const {
    if (folder_.IsEmpty() || !url.isLocalFile()) return SystemPath();
    // A file URL holds the path as its text (SystemPath::Text), byte for byte.
    const SystemPath file = SystemPath(url.toLocalFile()).Canonical();
    // The added "/" keeps a sibling such as "/opt/helpdesk/x" out of "/opt/help", and it refuses
    // the folder itself.
    if (!file.Native().startsWith(folder_.Native() + '/')) return SystemPath();
    if (!IsFileAt(file) || FileSizeAt(file) > kMaxFileBytes) return SystemPath();
    return file;
}

Expected<QByteArray> HelpFolder::Read(const QUrl& url) const {
    const SystemPath file = FileOf(url);
    const QString refused = QStringLiteral("%1 is no page of the help").arg(url.toDisplayString());
    if (file.IsEmpty()) return Failure::Said(refused);
    // Looked at again as it is read: the name may have been given to something else meanwhile.
    QByteArray bytes;
    RegularFileReader reader(std::size_t(kMaxFileBytes), RegularFileReader::Links::Refuse);
    if (reader.Read(file.StdString(), bytes) != RegularFileReader::Result::Done) {
        return Failure::Said(refused);
    }
    return bytes;
}

QString HelpFolder::Fault(const SystemPath& path) {
    const QString shown = path.Shown();
    const QString reinstall = QStringLiteral("install the program again to have its help.");
    if (!PathExists(path)) return QStringLiteral("%1 is not there: ").arg(shown) + reinstall;
    if (const QString kind = KindOf(path); !kind.isEmpty()) {
        return QStringLiteral("%1 is %2, not a help file: remove it, then ").arg(shown, kind) +
               reinstall;
    }
    if (FileSizeAt(path) > kMaxFileBytes) {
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
    // Judged against the folder the path lies in: a path whose links lead out of that folder fails
    // here.
    if (HelpFolder(path.Absolute().Parent()).FileOf(QUrl::fromLocalFile(path.Text())).IsEmpty()) {
        return QStringLiteral("%1 leads to a file outside the help folder: ").arg(shown) +
               reinstall;
    }
    return QString();
}
