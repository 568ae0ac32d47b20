#pragma once

#include <QString>

// Text helpers with the classic meaning: only the blank (space) is trimmed, never tabs or
// line breaks, so cell texts compare exactly as the stored files expect.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);
// Trimmed and upper-cased: the form in which netlist names and commands are compared.
QString UTrim(const QString& text);
// A typed character upper-cased, unless its capital is no single character (then unchanged).
QChar UpperChar(QChar ch);
