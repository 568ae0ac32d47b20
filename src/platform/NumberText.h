#pragma once

#include <QString>
#include <QStringView>

#include "platform/VariantError.h"

// Numbers as text in the C locale, whatever the user's locale: the strict form a value's text
// must have to count as a number, the classic Val that reads a leading number, and the classic
// printing of numbers. Variant's conversions read and print through these.
class NumberText {
public:
    NumberText() = delete;

    // A text that reads as a number: blanks around it, optional sign, digits with an optional
    // '.', optional exponent (E or D). Empty text is not a number.
    static bool IsNumber(QStringView text);
    // Reads a whole text as a number (rules of IsNumber). Type mismatch when it is none,
    // Overflow when it is too large for a double.
    static double Parse(QStringView text, VariantError* error);
    // The classic Val: reads the leading number of a text, skipping blanks anywhere in it,
    // accepting &H (hex) and &O (octal); answers 0 when there is none.
    static double Val(const QString& text);
    // At most `precision` significant digits, no trailing zeros, E notation below 1E-04 and
    // from 10 to the precision's power.
    static QString Format(double value, int precision);
};
