#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/FolderListing.h"
#include "platform/NativeFiles.h"
#include "platform/NativeName.h"

namespace {

QString StripTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}

}  // namespace

QString Paths::ProgramDir() {
    const QString env = NameFromNative(qgetenv("VORN_PROGRAM_DIR"));
    if (!env.isEmpty()) return StripTrailingSlash(env);
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return CurrentFolder();
}

QString Paths::ProgramFile(const QString& name) { return ResolveNoCase(ProgramDir(), name); }

QString Paths::DataDir() {
    // The home folder's own bytes: QDir::homePath() would lose any that are no UTF-8.
    QString home = NameFromNative(qgetenv("HOME"));
    if (home.isEmpty()) home = QDir::homePath();
    return StripTrailingSlash(home) + QStringLiteral("/Quarvel Data");
}
QString Paths::TemplatesDir() { return DataDir() + QStringLiteral("/Templates"); }
QString Paths::BackupsDir() { return DataDir() + QStringLiteral("/Backups"); }
QString Paths::LabelsDir() { return DataDir() + QStringLiteral("/Labels"); }
QString Paths::PidDir() { return DataDir() + QStringLiteral("/Pid"); }

QString Paths::FindFileNoCase(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") return QString();
    // The exact name needs no listing.
    const QString exact = QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(name);
    if (PathExists(exact)) return exact;
    return FolderListing(folder).Find(name);
}

QString Paths::ResolveNoCase(const QString& folder, const QString& name) {
    const QString found = FindFileNoCase(folder, name);
    if (!found.isEmpty()) return found;
    return QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(name);
}
