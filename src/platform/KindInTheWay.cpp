#include "platform/KindInTheWay.h"

#include "platform/NativeName.h"
#include "stdfile/FileKind.h"

QString KindInTheWay(const QString& path) {
    return QString::fromStdString(FileKindInTheWay(NativeName(path).toStdString()));
}
