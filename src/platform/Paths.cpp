#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/FolderListing.h"

namespace {

QString StripTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}

}  // namespace

QString Paths::ProgramDir() {
    const QString env = qEnvironmentVariable("VORN_PROGRAM_DIR");
    if (!env.isEmpty()) return StripTrailingSlash(env);
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString Paths::ProgramFile(const QString& name) { return ResolveNoCase(ProgramDir(), name); }

QString Paths::DataDir() {
    return StripTrailingSlash(QDir::homePath()) + QStringLiteral("/Quarvel Data");
}
QString Paths::TemplatesDir() { return DataDir() + QStringLiteral("/Templates"); }
QString Paths::BackupsDir() { return DataDir() + QStringLiteral("/Backups"); }
QString Paths::LabelsDir() { return DataDir() + QStringLiteral("/Labels"); }
QString Paths::PidDir() { return DataDir() + QStringLiteral("/Pid"); }

QString Paths::FindFileNoCase(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") return QString();
    // The exact name needs no listing.
    const QString exact = QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    return FolderListing(folder).Find(name);
}

QString Paths::ResolveNoCase(const QString& folder, const QString& name) {
    const QString found = FindFileNoCase(folder, name);
    if (!found.isEmpty()) return found;
    return QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(name);
}
