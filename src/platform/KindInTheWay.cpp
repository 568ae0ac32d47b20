#include "platform/KindInTheWay.h"

#include <QFile>

#include "stdfile/FileKind.h"

QString KindInTheWay(const QString& path) {
    return QString::fromStdString(FileKindInTheWay(QFile::encodeName(path).toStdString()));
}
