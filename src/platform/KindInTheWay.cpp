#include "platform/KindInTheWay.h"

#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "stdfile/FileKind.h"

QString KindInTheWay(const QString& path) {
    return QString::fromStdString(FileKindInTheWay(NativeName(path).toStdString()));
}

QString KindInTheWayOfOwnFile(const QString& path) {
    const QString kind = KindInTheWay(path);
    if (kind.isEmpty() && IsLinkAt(path)) return QStringLiteral("a symbolic link");
    return kind;
}
