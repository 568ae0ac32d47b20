#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable QString and QStringList values in GoogleTest failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << list.join(QStringLiteral(" | ")).toStdString();
}
QT_END_NAMESPACE
