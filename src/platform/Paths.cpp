/*
 * Builds the program folder and the data folders from environment variables, falling back on Qt's
 * application folder, the home folder and the current folder. It also finds files by name without
 * regard to case. FindFileNoCase tries the exact name before it lists the folder, and
 * ResolveNoCase falls back on the plain folder and name when nothing matches.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/FolderListing.h"
#include "platform/NativeFiles.h"

namespace {

// Trailing slashes are chopped but one character is kept, so "/" stays the root and "/home/u//"
// becomes "/home/u".
SystemPath StripTrailingSlash(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return SystemPath::FromNative(std::move(path));
}

// `folder`, "." when empty: where a name alone is looked for.
SystemPath FolderOrHere(const SystemPath& folder) {
    return folder.IsEmpty() ? SystemPath::FromNative(".") : folder;
}

}  // namespace

SystemPath Paths::ProgramDir() {
    const QByteArray env = qgetenv("VORN_PROGRAM_DIR");
    if (!env.isEmpty()) return StripTrailingSlash(env);
    // Without a QCoreApplication, Qt cannot give the executable's folder, so the current folder is
    // used.
    if (QCoreApplication::instance()) return SystemPath(QCoreApplication::applicationDirPath());
    return CurrentFolder();
}

SystemPath Paths::ProgramFile(const QString& name) { return ResolveNoCase(ProgramDir(), name); }

SystemPath Paths::DataDir() {
    // The home folder's own bytes: QDir::homePath() would lose any that are no UTF-8.
    QByteArray home = qgetenv("HOME");
    // An unset or empty HOME falls back on Qt's home path.
    if (home.isEmpty()) home = SystemPath(QDir::homePath()).Native();
    return StripTrailingSlash(home).Join(QStringLiteral("Quarvel Data"));
}
SystemPath Paths::TemplatesDir() { return DataDir().Join(QStringLiteral("Templates")); }
SystemPath Paths::BackupsDir() { return DataDir().Join(QStringLiteral("Backups")); }
SystemPath Paths::LabelsDir() { return DataDir().Join(QStringLiteral("Labels")); }
SystemPath Paths::PidDir() { return DataDir().Join(QStringLiteral("Pid")); }

SystemPath Paths::FindFileNoCase(const SystemPath& folder, const QString& name) {
    // A name with a slash, or "." or "..", would reach outside the folder, so such names find
    // nothing.
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
        return SystemPath();
    }
    // The exact name needs no listing.
    const SystemPath exact = FolderOrHere(folder).Join(name);
    if (PathExists(exact)) return exact;
    return FolderListing(folder).Find(name);
}

SystemPath Paths::ResolveNoCase(const SystemPath& folder, const QString& name) {
    const SystemPath found = FindFileNoCase(folder, name);
    if (!found.IsEmpty()) return found;
    // For a file about to be created, the name keeps the case it was given.
    return FolderOrHere(folder).Join(name);
}
