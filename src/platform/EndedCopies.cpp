/*
 * Tags a copy's files with its process number and a host tag, and removes the files of ended
 * copies of this computer. RemoveFilesOfEndedCopies lists only files and reads the pattern's first
 * capture as a process number. It skips names that do not match, numbers that do not parse or are
 * not positive, and this process's own, and deletes only what LockFile reports as ended.
 */
#include "platform/EndedCopies.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QRegularExpression>

#include "platform/LockFile.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"

namespace {

// This computer, in letters any file name takes.
QString HostTag() {
    // The first 8 hex digits of the host name's SHA-1 hold only digits and letters, whatever the
    // name contains.
    return QString::fromLatin1(
        QCryptographicHash::hash(LockFile::ThisHost().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(8));
}

}  // namespace

QString ThisCopysTag() { return QStringLiteral("%1@%2").arg(qint64(::getpid())).arg(HostTag()); }

QString CopyTagPattern() { return QStringLiteral("([0-9]+)@") + HostTag(); }

void RemoveFilesOfEndedCopies(const SystemPath& folder, const QRegularExpression& named) {
    for (const QString& name : FolderEntries(folder, EntryKinds::Files)) {
        const QRegularExpressionMatch own = named.match(name);
        bool number = false;
        const qint64 copy = own.captured(1).toLongLong(&number);
        if (!own.hasMatch() || !number || copy <= 0 || copy == ::getpid()) continue;
        if (!LockFile::ProcessEnded(copy)) continue;
        DeleteFileIfExists(folder.Join(name));
    }
}
