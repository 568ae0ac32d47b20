#pragma once

#include <QByteArray>
#include <QString>

// File names as the system has them. The system takes any bytes for a name, and not all of them
// are UTF-8; a byte that is none becomes the character U+DC00 + byte (never in a UTF-8 text), so
// every name the system can give is kept exactly and given back byte for byte. Qt's own file
// classes decode a name that is not UTF-8 to U+FFFD and lose it: a path that may come from the
// user goes to the system through NativeName, and what the system names comes back through
// NameFromNative.

// The system's bytes for `path`.
QByteArray NativeName(const QString& path);
// The name the system gives as bytes, kept whole.
QString NameFromNative(const QByteArray& bytes);
// Whether `path` holds a byte that is no UTF-8 (Qt's file classes cannot name it).
bool HasForeignBytes(const QString& path);
// `path` as a person reads it, and as Qt's own classes and dialogs give it: what is no UTF-8
// shows as U+FFFD.
QString ShownName(const QString& path);
