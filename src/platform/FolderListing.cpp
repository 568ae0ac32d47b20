/*
 * Lists a folder once into an exact-name set and a case-folded map, then answers name look-ups
 * from those without touching the disk again.
 */
#include "platform/FolderListing.h"

#include "platform/NativeFiles.h"

FolderListing::FolderListing(const SystemPath& folder)
    : folder_(folder.IsEmpty() ? SystemPath::FromNative(".") : folder) {
    const QStringList entries = FolderEntries(folder_);
    exact_.reserve(entries.size());
    folded_.reserve(entries.size());
    for (const QString& entry : entries) {
        exact_.insert(entry);
        const QString folded = entry.toCaseFolded();
        // Only the first entry listed for each folded name is kept, so of "Read.me" and "README"
        // the earlier one in the listing wins.
        if (!folded_.contains(folded)) folded_.insert(folded, entry);
    }
}

SystemPath FolderListing::Find(const QString& name) const {
    // A slash, "." or ".." is no plain entry name, so such names find nothing.
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
        return SystemPath();
    }
    if (exact_.contains(name)) return folder_.Join(name);
    const auto found = folded_.constFind(name.toCaseFolded());
    return found == folded_.cend() ? SystemPath() : folder_.Join(*found);
}

SystemPath FolderListing::Resolve(const QString& name) const {
    const SystemPath found = Find(name);
    return found.IsEmpty() ? folder_.Join(name) : found;
}
