/*
 * Puts FileKindInTheWay's answer for a SystemPath into a QString; the own-file version also names
 * a link it would pass over.
 */
#include "platform/KindInTheWay.h"

#include "platform/NativeFiles.h"
#include "stdfile/FileKind.h"

QString KindInTheWay(const SystemPath& path) {
    return QString::fromStdString(FileKindInTheWay(path.StdString()));
}

QString KindInTheWayOfOwnFile(const SystemPath& path) {
    const QString kind = KindInTheWay(path);
    // An empty kind at a link means the link leads to a regular file.
    if (kind.isEmpty() && IsLinkAt(path)) return QStringLiteral("a symbolic link");
    return kind;
}
