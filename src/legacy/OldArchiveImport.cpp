/*
 * Gives each import a scratch folder of its own, holding a "members" folder for the archive and a
 * "sub-" folder for each sibling archive. Look-ups go through one listing cached for each folder.
 * Every scratch folder shares one prefix, so RemoveLeftBehind can find the folders of killed
 * copies.
 */
#include "legacy/OldArchiveImport.h"

#include <sys/stat.h>

#include "platform/NativeFiles.h"

namespace {
constexpr const char* kMembers = "members";
constexpr const char* kScratchPrefix = "vorn-import-";
}  // namespace

OldArchiveImport::OldArchiveImport(Document& into, const FileAccess& access, const Clock& clock,
                                   SupportFiles& support, const SystemPath& archivePath)
    : OldArchiveImport(access, clock, support, archivePath) {
    ReadInto(into);
}

OldArchiveImport::OldArchiveImport(const FileAccess& access, const Clock& clock,
                                   SupportFiles& support, const SystemPath& archivePath)
    : ArchivePath(archivePath),
      Title(archivePath.BaseName()),
      SourceFolder(archivePath.Absolute().Parent()),
      access_(access),
      clock_(clock),
      support_(support),
      scratch_(QString::fromLatin1(kScratchPrefix)) {
    // The member folder is made for the owner alone (mode 0700), and only when the scratch folder
    // itself could be made.
    if (scratch_.IsValid()) ::mkdir(MemberFolder().c_str(), 0700);
}

void OldArchiveImport::RemoveLeftBehind() {
    ScratchFolder::RemoveLeftBehind(QString::fromLatin1(kScratchPrefix));
}

SystemPath OldArchiveImport::MemberFolder() const {
    return scratch_.IsValid() ? scratch_.FilePath(QString::fromLatin1(kMembers)) : SystemPath();
}

SystemPath OldArchiveImport::SubFolder(const QString& name) const {
    // Takes only a plain name: a slash in "a/b" would give "sub-a/b", a folder nested below
    // another.
    if (!scratch_.IsValid() || name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
        name == u"." || name == u"..") {
        return SystemPath();
    }
    const SystemPath path = scratch_.FilePath(QStringLiteral("sub-") + name);
    return MakeFolderPath(path) ? path : SystemPath();
}

const FolderListing& OldArchiveImport::ListingOf(const SystemPath& folder) const {
    // The native path bytes are the key, so a folder is listed on its first look-up only; later
    // look-ups reuse that listing and do not see files added since.
    auto found = listings_.find(folder.Native());
    if (found == listings_.end()) {
        found = listings_.try_emplace(folder.Native(), folder).first;
    }
    return found->second;
}

SystemPath OldArchiveImport::FindIn(const SystemPath& folder, const QString& name) const {
    return ListingOf(folder).Find(name);
}

SystemPath OldArchiveImport::MemberIn(const SystemPath& folder, const QString& title,
                                      const QString& extension) const {
    // Resolve, unlike Find, still yields folder/title+extension when nothing matches, so the
    // caller always has a path to try.
    return ListingOf(folder).Resolve(title + extension);
}
