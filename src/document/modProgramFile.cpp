#include "document/modProgramFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>

#include "document/modPaths.h"
#include "platform/FileAccess.h"

namespace {

QString BesideFile(const QString& documentPath) {
    return StripExtension(documentPath) + QStringLiteral(".bin");
}

// One copy per document: documents of the same name in different folders do not share it.
QString CachedFile(const QString& documentPath) {
    const QFileInfo document(documentPath);
    const QByteArray folder = QFile::encodeName(document.absolutePath());
    const QString tag = QString::fromLatin1(
        QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12));
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/VORN-QEX/programs/") + document.completeBaseName() + u'-' + tag +
           QStringLiteral(".bin");
}

// 0 when written, else the error number of the refusal.
int WriteWhole(const QString& path, QByteArrayView bytes) {
    if (const int denied = FileAccess::Current().Denied(path, FileAccess::Mode::Write)) {
        return denied;
    }
    QSaveFile file(path);
    errno = 0;
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() &&
        file.commit()) {
        return 0;
    }
    return errno ? errno : EIO;
}

}  // namespace

QString ProgramFile(const QString& documentPath) {
    const QString beside = BesideFile(documentPath);
    if (QFileInfo(beside).isFile()) return beside;
    const QString cached = CachedFile(documentPath);
    return QFileInfo(cached).isFile() ? cached : beside;
}

QString StoreProgram(const QString& documentPath, QByteArrayView program, QString* why) {
    const QString beside = BesideFile(documentPath);
    const int besideError = WriteWhole(beside, program);
    if (besideError == 0) return beside;

    const QString cached = CachedFile(documentPath);
    QDir().mkpath(QFileInfo(cached).absolutePath());
    const int cacheError = WriteWhole(cached, program);
    if (cacheError == 0) return cached;

    if (why) {
        const FileAccess::Mode write = FileAccess::Mode::Write;
        *why =
            QStringLiteral(
                "The program compiled for this document could not be written to the folder "
                "%1 (%2), nor to your cache folder (%3): Download is unavailable for it.")
                .arg(QDir::toNativeSeparators(QFileInfo(documentPath).absolutePath()),
                     FileAccess::Reason(besideError, write), FileAccess::Reason(cacheError, write));
    }
    return QString();
}

void DeleteProgramFiles(const QString& documentPath) {
    const QString base = StripExtension(documentPath);
    DeleteFileIfExists(base + QStringLiteral(".bin"));
    DeleteFileIfExists(base + QStringLiteral(".dgn"));
    DeleteCachedProgram(documentPath);
}

void DeleteCachedProgram(const QString& documentPath) {
    DeleteFileIfExists(CachedFile(documentPath));
}
