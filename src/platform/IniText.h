#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The text of an INI settings file, read and written by the program itself. It reads what it
// writes and what earlier versions of the program wrote (through Qt's INI format): section and
// key names with %XX and %UXXXX escapes, values with quotes and backslash escapes, a value with
// unquoted commas as its items joined by ", ", "@@" for a leading "@", ";" and "#" comments.
class IniText {
public:
    using Values = QList<QPair<QString, QString>>;
    using Sections = QList<QPair<QString, Values>>;

    // The sections in the order of the file, each key once (the last value given counts), a
    // section given twice as one. Lines that are none of these are passed over. A byte that is
    // no UTF-8 is kept as NameFromNative keeps it (a folder's name in the system's bytes).
    static Sections Parse(const QByteArray& text);
    // The file's text: one line per section and key, names and values escaped as Parse reads
    // them (and as Qt's INI reader does). `before` is the text the file held: what of it is still
    // wanted stays byte for byte (its comments, lines no reader takes, bytes that are no UTF-8),
    // a changed value takes the place of its line, and what is new follows its section.
    static QByteArray Write(const Sections& sections, const QByteArray& before = QByteArray());
};
