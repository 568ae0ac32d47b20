#include "platform/FolderListing.h"

#include <QDir>

#include "platform/NativeFiles.h"

FolderListing::FolderListing(const QString& folder)
    : folder_(folder.isEmpty() ? QStringLiteral(".") : folder) {
    const QStringList entries = FolderEntries(folder_);
    exact_.reserve(entries.size());
    folded_.reserve(entries.size());
    for (const QString& entry : entries) {
        exact_.insert(entry);
        const QString folded = entry.toCaseFolded();
        if (!folded_.contains(folded)) folded_.insert(folded, entry);
    }
}

QString FolderListing::Find(const QString& name) const {
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") return QString();
    if (exact_.contains(name)) return PathOf(name);
    const auto found = folded_.constFind(name.toCaseFolded());
    return found == folded_.cend() ? QString() : PathOf(*found);
}

QString FolderListing::Resolve(const QString& name) const {
    const QString found = Find(name);
    return found.isEmpty() ? PathOf(name) : found;
}

QString FolderListing::PathOf(const QString& entry) const { return QDir(folder_).filePath(entry); }
