#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

bool Paths::EnsureDataDirs() {
    QDir dir;
    return dir.mkpath(TemplatesDir()) && dir.mkpath(BackupsDir()) && dir.mkpath(LabelsDir()) &&
           dir.mkpath(PidDir());
}

QString Paths::FindFileNoCase(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") return QString();
    const QString dirPath = folder.isEmpty() ? QStringLiteral(".") : folder;
    QDir dir(dirPath);
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot |
                                              QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return QString();
}

QString Paths::ResolveNoCase(const QString& folder, const QString& name) {
    const QString found = FindFileNoCase(folder, name);
    if (!found.isEmpty()) return found;
    return QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(name);
}
