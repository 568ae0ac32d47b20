#include "platform/PathText.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/NativeFiles.h"

namespace {

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Index just after a leading drive prefix such as "C:", 0 when there is none.
qsizetype DrivePrefixLength(const QString& path) {
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128) {
        return 2;
    }
    return 0;
}

qsizetype LastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (IsSeparator(path[i])) return i;
    }
    return -1;
}

}  // namespace

QString GetExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.mid(dot + 1);
}

QString StripExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(dot);
}

QString GetFileName(const QString& path) {
    const qsizetype separator = LastSeparator(path);
    if (separator >= 0) return path.mid(separator + 1);
    return path.mid(DrivePrefixLength(path));
}

QString GetBaseName(const QString& path) { return StripExtension(GetFileName(path)); }

QString GetDirectory(const QString& path) {
    QString copy = path;
    copy.replace(u'\\', u'/');
    const qsizetype separator = copy.lastIndexOf(u'/');
    QString folder = separator < 0 ? CurrentFolder().Text() : copy.left(separator);
    // A current folder at the root ("/") must not leave a trailing separator.
    if (folder.endsWith(u'/')) folder.chop(1);
    return folder;
}

QString GetProgramShortName(const QString& path) {
    QString label = GetBaseName(path).left(16);
    const qsizetype blank = label.indexOf(u' ');
    if (blank > 0) label.truncate(blank);
    return label;
}

bool IsOwnFile(const SystemPath& path) {
    struct stat info {};
    return !path.IsEmpty() && ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DeleteFileIfExists(const SystemPath& path) {
    // A link put at the name stays, as does what it leads to.
    return IsOwnFile(path) && ::unlink(path.c_str()) == 0;
}
