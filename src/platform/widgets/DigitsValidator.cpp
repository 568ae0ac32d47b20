/*
 * Checks the value after each digit: "1000" with maximum 999 fails at the fourth; empty text is
 * Acceptable.
 */
#include "platform/widgets/DigitsValidator.h"

DigitsValidator::DigitsValidator(qint64 maximum, QObject* parent)
    : QValidator(parent), maximum_(maximum) {}

QValidator::State DigitsValidator::validate(QString& input, int&) const {
    qint64 value = 0;
    for (QChar c : input) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
        value = value * 10 + (c.unicode() - '0');
        if (value > maximum_) return Invalid;
    }
    return Acceptable;
}
