#include "legacy/OldArchiveImport.h"

#include <QDir>

#include "document/modPaths.h"
#include "platform/Paths.h"

namespace {
constexpr const char* kMembers = "members";
constexpr const char* kCopies = "copies";
}  // namespace

OldArchiveImport::OldArchiveImport(const QString& archivePath)
    : ArchivePath(archivePath),
      Title(GetBaseName(archivePath)),
      SourceFolder(GetDirectory(archivePath)),
      scratch_(QStringLiteral("vorn-import-")) {
    if (scratch_.IsValid()) {
        QDir root(scratch_.Path());
        root.mkdir(QString::fromLatin1(kMembers));
        root.mkdir(QString::fromLatin1(kCopies));
    }
}

QString OldArchiveImport::MemberFolder() const {
    return scratch_.IsValid() ? scratch_.FilePath(QString::fromLatin1(kMembers)) : QString();
}

QString OldArchiveImport::CopyFolder() const {
    return scratch_.IsValid() ? scratch_.FilePath(QString::fromLatin1(kCopies)) : QString();
}

QString OldArchiveImport::SubFolder(const QString& name) const {
    if (!scratch_.IsValid() || name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
        name == u"." || name == u"..") {
        return QString();
    }
    const QString path = scratch_.FilePath(QStringLiteral("sub-") + name);
    return QDir().mkpath(path) ? path : QString();
}

QString OldArchiveImport::MemberIn(const QString& folder, const QString& title,
                                   const QString& extension) {
    return Paths::ResolveNoCase(folder, title + extension);
}
