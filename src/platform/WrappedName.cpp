#include "platform/WrappedName.h"

#include <QStringList>

QString WrappedName(const QString& name, qsizetype width) {
    QStringList lines;
    qsizetype at = 0;
    while (name.size() - at > width) {
        qsizetype end = at + width;
        // A "/" in the last quarter of the line ends it: the name breaks between folders.
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'), end - 1);
        if (slash >= at + width * 3 / 4) end = slash + 1;
        if (end - at > 1 && name.at(end - 1).isHighSurrogate()) --end;  // a pair stays whole
        lines << name.mid(at, end - at);
        at = end;
    }
    lines << name.mid(at);
    return lines.join(QLatin1Char('\n'));
}
