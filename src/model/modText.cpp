/*
 * Blank-only trimming helpers. TrimView finds both bounds once, and Trim and UTrim build on it,
 * while LTrim and RTrim each scan one end.
 */
#include "model/modText.h"

QString LTrim(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' ')) ++start;
    return text.mid(start);
}

QString RTrim(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.left(end);
}

QString Trim(const QString& text) {
    // Most texts have no blank at either end: they come back shared, with no new text made.
    const QStringView trimmed = TrimView(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

// The end is trimmed first, so the start scan stops at it: a text of blanks only, such as "  ",
// gives end 0, start 0 and an empty view.
QStringView TrimView(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    return text.sliced(start, end - start);
}

QString UTrim(const QString& text) { return Trim(text).toUpper(); }

QChar UpperChar(QChar ch) {
    const QString upper = QString(ch).toUpper();
    // A character whose capital is two characters (sharp s gives "SS") stays as typed, so one
    // QChar can still be returned.
    return upper.size() == 1 ? upper.at(0) : ch;
}
