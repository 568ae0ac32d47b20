#pragma once

#include <QString>

// Text helpers with the classic meaning: only the blank (space) is trimmed, never tabs or
// line breaks, so cell texts compare exactly as the stored files expect.
QString Trim(const QString& text);
// The same for a text the caller gives up: when nothing is trimmed it comes back as it is.
// Inline: a document read trims every name it reads.
inline QString Trim(QString&& text) {
    if (text.isEmpty() || (text.at(0) != u' ' && text.at(text.size() - 1) != u' ')) {
        return std::move(text);
    }
    return Trim(static_cast<const QString&>(text));
}
// The same, as a view into `text`: no text is made.
QStringView TrimView(QStringView text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);
// Trimmed and upper-cased: the form in which netlist names and commands are compared.
QString UTrim(const QString& text);
// A typed character upper-cased, unless its capital is no single character (then unchanged).
QChar UpperChar(QChar ch);
