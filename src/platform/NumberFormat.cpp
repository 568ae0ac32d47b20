/*
 * Formats a double to the fixed number of decimals a "##0.00"-style format asks for, working on
 * the value's decimal text rather than its binary form, so halves round away from zero as the
 * digits read. The value becomes plain digits, the fraction is padded to one past the wanted
 * decimals, a 5 or more in that extra place increments the digit string, and then leading zeros
 * are trimmed and the sign put back.
 */
#include "platform/NumberFormat.h"

#include <cmath>

namespace {

// Counts only 0 and # after the first point; other characters there are ignored, and a format
// without a point gives zero decimals.
int DecimalsOf(const QString& format) {
    int dot = format.indexOf(QLatin1Char('.'));
    if (dot < 0) return 0;
    int count = 0;
    for (int i = dot + 1; i < format.size(); ++i)
        if (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')) ++count;
    return count;
}

// Adds one to the digit string (no sign, no point) as a decimal number.
QString IncrementDigits(QString digits) {
    int i = digits.size() - 1;
    while (i >= 0) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    // A carry out of all nines adds a digit: "999" becomes "1000".
    return QLatin1Char('1') + digits;
}

// The value's text with at most 15 significant digits (which drops binary noise such as
// 2.675 being stored as 2.67499...), in plain notation without sign.
QString PlainDecimalText(double magnitude) {
    const QString shortest = QString::number(magnitude, 'g', 15);
    const int e = shortest.indexOf(QLatin1Char('e'));
    if (e < 0) return shortest;
    const QString mantissa = shortest.left(e);
    // The exponent moves the point: "1.5e-07" gives pointAt = 1 - 7 = -6, so "0." plus six zeros
    // plus "15" reads 0.00000015.
    const int exponent = shortest.mid(e + 1).toInt();
    const QString intPart = mantissa.section(QLatin1Char('.'), 0, 0);
    const QString all = intPart + mantissa.section(QLatin1Char('.'), 1);
    const int pointAt = intPart.size() + exponent;
    if (pointAt <= 0) return QStringLiteral("0.") + QString(-pointAt, QLatin1Char('0')) + all;
    if (pointAt >= all.size()) return all + QString(pointAt - all.size(), QLatin1Char('0'));
    return all.left(pointAt) + QLatin1Char('.') + all.mid(pointAt);
}

}  // namespace

QString FormatNumber(double value, const QString& format) {
    const int decimals = DecimalsOf(format);
    // NaN and infinities ignore the format and come back as Qt writes them.
    if (!std::isfinite(value)) return QString::number(value);
    const bool negative = value < 0;
    const QString text = PlainDecimalText(std::fabs(value));
    QString intPart = text.section(QLatin1Char('.'), 0, 0);
    QString fracPart =
        text.contains(QLatin1Char('.')) ? text.section(QLatin1Char('.'), 1) : QString();
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    // One extra fraction digit is the rounding digit: 2.675 at two decimals has fracPart "675",
    // its digit at index 2 is '5', so "267" becomes "268".
    fracPart = fracPart.leftJustified(decimals + 1, QLatin1Char('0'));
    const bool roundUp = fracPart[decimals] >= QLatin1Char('5');
    QString digits = intPart + fracPart.left(decimals);
    if (roundUp) digits = IncrementDigits(digits);
    // The last `decimals` digits are the fraction, so a carry lengthens only the whole part: 9.996
    // at two decimals gives "999" + 1 = "1000", which reads 10.00.
    QString whole = digits.left(digits.size() - decimals);
    QString frac = digits.right(decimals);
    // Leading zeros of the whole part go, but one digit always stays.
    int firstNonZero = 0;
    while (firstNonZero < whole.size() - 1 && whole[firstNonZero] == QLatin1Char('0'))
        ++firstNonZero;
    whole = whole.mid(firstNonZero);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    QString result = decimals > 0 ? whole + QLatin1Char('.') + frac : whole;
    bool allZero = true;
    // A negative value that rounds to all zeros loses its sign: -0.001 at two decimals shows 0.00.
    for (QChar c : result)
        if (c.isDigit() && c != QLatin1Char('0')) allZero = false;
    if (negative && !allZero) result.prepend(QLatin1Char('-'));
    return result;
}

QString FormatNumberText(const QString& text, const QString& format) {
    bool ok = false;
    double value = text.trimmed().toDouble(&ok);
    // Blank text also comes back untouched.
    if (!ok || text.trimmed().isEmpty()) return text;
    return FormatNumber(value, format);
}
