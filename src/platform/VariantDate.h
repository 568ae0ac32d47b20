#pragma once

#include <QDateTime>
#include <QString>

// Dates as a value holds them: days since 1899-12-30 as a double, the fraction the time of day
// (counted away from day 0 for days before it); local time, no time zone.
class VariantDate {
public:
    VariantDate() = delete;

    // A valid date and time as days.
    static double FromDateTime(const QDateTime& value);
    static QDateTime ToDateTime(double days);
    // Reads "M/D/YYYY", "YYYY-MM-DD" and/or "h:mm[:ss] [AM|PM]". False when the text is none.
    static bool Parse(const QString& text, double* days);
    // "M/D/YYYY", "h:mm:ss AM", or both.
    static QString ToText(double days);
};
