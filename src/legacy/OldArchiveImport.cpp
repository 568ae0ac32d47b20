#include "legacy/OldArchiveImport.h"

#include <QDir>

#include "platform/PathText.h"

namespace {
constexpr const char* kMembers = "members";
constexpr const char* kScratchPrefix = "vorn-import-";
}  // namespace

OldArchiveImport::OldArchiveImport(Document& into, const FileAccess& access, const Clock& clock,
                                   SupportFiles& support, const QString& archivePath)
    : OldArchiveImport(access, clock, support, archivePath) {
    ReadInto(into);
}

OldArchiveImport::OldArchiveImport(const FileAccess& access, const Clock& clock,
                                   SupportFiles& support, const QString& archivePath)
    : ArchivePath(archivePath),
      Title(GetBaseName(archivePath)),
      SourceFolder(GetDirectory(archivePath)),
      access_(access),
      clock_(clock),
      support_(support),
      scratch_(QString::fromLatin1(kScratchPrefix)) {
    if (scratch_.IsValid()) QDir(scratch_.Path().Text()).mkdir(QString::fromLatin1(kMembers));
}

void OldArchiveImport::RemoveLeftBehind() {
    ScratchFolder::RemoveLeftBehind(QString::fromLatin1(kScratchPrefix));
}

QString OldArchiveImport::MemberFolder() const {
    return scratch_.IsValid() ? scratch_.FilePath(QString::fromLatin1(kMembers)).Text() : QString();
}

QString OldArchiveImport::SubFolder(const QString& name) const {
    if (!scratch_.IsValid() || name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
        name == u"." || name == u"..") {
        return QString();
    }
    const QString path = scratch_.FilePath(QStringLiteral("sub-") + name).Text();
    return QDir().mkpath(path) ? path : QString();
}

const FolderListing& OldArchiveImport::ListingOf(const QString& folder) const {
    auto found = listings_.find(folder);
    if (found == listings_.end()) found = listings_.try_emplace(folder, folder).first;
    return found->second;
}

QString OldArchiveImport::FindIn(const QString& folder, const QString& name) const {
    return ListingOf(folder).Find(name).Text();
}

QString OldArchiveImport::MemberIn(const QString& folder, const QString& title,
                                   const QString& extension) const {
    return ListingOf(folder).Resolve(title + extension).Text();
}
