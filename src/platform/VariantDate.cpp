/*
 * Converts between the day count a value holds (days since 1899-12-30, the fraction the time of
 * day) and QDateTime or text. FromDateTime and Parse build the count through DaysWithTime;
 * ToDateTime and ToText take it apart again by truncating towards zero and taking the fraction's
 * absolute value, so both sides of day 0 read the same way. Parse takes at most one date token and
 * one time token, in either order, between blanks.
 */
#include "platform/VariantDate.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <cmath>

namespace {

const QDate kDateZero(1899, 12, 30);

// Whole days since 1899-12-30 and a time of day as one Date value: the time is the fraction,
// counted away from day 0 for days before it.
double DaysWithTime(double whole, const QTime& time) {
    double frac = time.msecsSinceStartOfDay() / 86400000.0;
    // Day 0 counts as positive; for day -1 at 06:00 the answer is -1.25, not -0.75.
    return whole >= 0 ? whole + frac : whole - frac;
}

}  // namespace

double VariantDate::FromDateTime(const QDateTime& value) {
    return DaysWithTime(double(kDateZero.daysTo(value.date())), value.time());
}

QDateTime VariantDate::ToDateTime(double days) {
    double whole = std::trunc(days);
    // With -1.25, whole is -1 and frac 0.25: 1899-12-29 at 06:00.
    double frac = std::fabs(days - whole);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    QDate date = kDateZero.addDays(qint64(whole));
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

bool VariantDate::Parse(const QString& text, double* days) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    QDate date;
    bool haveDate = false;
    QTime time(0, 0);
    bool haveTime = false;
    const QStringList parts = t.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const QString& part = parts[p];
        // A leading minus is not read as a date separator, so such a token fails below.
        if (part.contains(u'/') || (part.count(u'-') == 2 && !part.startsWith(u'-'))) {
            if (haveDate) return false;
            const QStringList f = part.split(part.contains(u'/') ? u'/' : u'-');
            if (f.size() != 3) return false;
            bool ok1, ok2, ok3;
            int a = f[0].toInt(&ok1), b = f[1].toInt(&ok2), c = f[2].toInt(&ok3);
            if (!ok1 || !ok2 || !ok3) return false;
            if (part.contains(u'/')) {
                // Two-digit years: 29 becomes 2029, 30 becomes 1930.
                if (c < 100) c += (c < 30) ? 2000 : 1900;
                date = QDate(c, a, b);
            } else {
                date = QDate(a, b, c);
            }
            if (!date.isValid()) return false;
            haveDate = true;
        } else if (part.contains(u':')) {
            if (haveTime) return false;
            const QStringList f = part.split(u':');
            if (f.size() < 2 || f.size() > 3) return false;
            bool ok1, ok2, ok3 = true;
            int h = f[0].toInt(&ok1), m = f[1].toInt(&ok2),
                s = f.size() == 3 ? f[2].toInt(&ok3) : 0;
            if (!ok1 || !ok2 || !ok3) return false;
            // An AM/PM word is taken from the next token and skipped; without it the hour is read
            // as 24-hour. "12:30 AM" gives hour 0 and "1:05 PM" gives 13.
            if (p + 1 < parts.size()) {
                QString ampm = parts[p + 1].toUpper();
                if (ampm == u"AM" || ampm == u"PM") {
                    if (h < 1 || h > 12) return false;
                    if (ampm == u"AM" && h == 12) h = 0;
                    if (ampm == u"PM" && h != 12) h += 12;
                    ++p;
                }
            }
            // QTime rejects hours above 23 and minutes or seconds above 59.
            time = QTime(h, m, s);
            if (!time.isValid()) return false;
            haveTime = true;
        } else {
            return false;
        }
    }
    // A time alone lands on day 0, so the answer is its fraction only.
    if (!haveDate && !haveTime) return false;
    *days = DaysWithTime(haveDate ? double(kDateZero.daysTo(date)) : 0.0, time);
    return true;
}

QString VariantDate::ToText(double days) {
    double whole = std::trunc(days);
    double frac = std::fabs(days - whole);
    qint64 seconds = std::llround(frac * 86400.0);
    // Rounding can reach a whole day: 0.999999999 gives 86400 seconds, carried away from zero into
    // day 1, so the text is "12/31/1899".
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += days >= 0 ? 1 : -1;
    }
    QString datePart;
    // The date is left out only for day 0 with a time; day 0 at midnight still prints
    // "12/30/1899".
    if (whole != 0.0 || seconds == 0) {
        QDate d = kDateZero.addDays(qint64(whole));
        datePart = QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
    }
    if (seconds == 0 && whole != 0.0) return datePart;
    int h = int(seconds / 3600), m = int((seconds / 60) % 60), s = int(seconds % 60);
    QString ampm = h < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    // Hour 0 shows as 12 AM, hour 12 as 12 PM.
    int h12 = h % 12 == 0 ? 12 : h % 12;
    QString timePart = QStringLiteral("%1:%2:%3 %4")
                           .arg(h12)
                           .arg(m, 2, 10, QChar(u'0'))
                           .arg(s, 2, 10, QChar(u'0'))
                           .arg(ampm);
    // 0.5 gives "12:00:00 PM" alone.
    if (whole == 0.0) return timePart;
    return datePart + u' ' + timePart;
}
