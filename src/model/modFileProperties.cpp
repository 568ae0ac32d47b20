/*
 * Turns a file's metadata into the texts of the File Properties labels. ShowFileProperties reads
 * the facts once through FactsAt, then writes the size, the type and three times. Each time goes
 * through FormatFileTime, which converts it to UTC and builds the text with GetDayName and
 * GetMonthName. The labels are written only after the facts were read, so a failed lookup leaves
 * their earlier texts in place.
 */
#include "model/modFileProperties.h"

#include "platform/NativeFiles.h"

QString GetDayName(int16_t dayOfWeek) {
    static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    // An out-of-range index never reaches the array: 7 or -1 both give "Noday".
    if (dayOfWeek < 0 || dayOfWeek > 6) return QStringLiteral("Noday");
    return QString::fromLatin1(kDays[dayOfWeek]);
}

QString GetMonthName(int16_t month) {
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    // Months are 1-based, hence the index month - 1: 12 reads kMonths[11], "December".
    if (month < 1 || month > 12) return QStringLiteral("NoMonth");
    return QString::fromLatin1(kMonths[month - 1]);
}

QString FormatFileTime(const QDateTime& time) {
    const QDateTime utc = time.toUTC();
    const QDate date = utc.date();
    const QTime clock = utc.time();
    // Modulo 7 maps Qt's Sunday 7 to 0 and leaves Monday 1 as 1, which matches the Sunday-first
    // table of GetDayName.
    const int16_t dayOfWeek = int16_t(date.dayOfWeek() % 7);  // Qt: Monday 1 .. Sunday 7
    // Nothing is padded: hour 9, minute 5 and second 3 read "9:5.3".
    return GetDayName(dayOfWeek) + QStringLiteral(",  ") + GetMonthName(int16_t(date.month())) +
           QLatin1Char(' ') + QString::number(date.day()) + QStringLiteral(", ") +
           QString::number(date.year()) + QStringLiteral(" at ") + QString::number(clock.hour()) +
           QLatin1Char(':') + QString::number(clock.minute()) + QLatin1Char('.') +
           QString::number(clock.second());
}

bool ShowFileProperties(const SystemPath& path, FilePropertyLabels& labels) {
    if (path.IsEmpty()) return false;
    const std::optional<FileFacts> info = FactsAt(path);
    if (!info) return false;
    labels.lblSize = QString::number(info->size) + QStringLiteral(" bytes");
    // Not every file system keeps a creation time; the last status change stands in for it.
    QDateTime created = info->born;
    if (!created.isValid()) created = info->statusChanged;
    labels.lblCreated = FormatFileTime(created);
    labels.lblAccessed = FormatFileTime(info->read);
    labels.lblModified = FormatFileTime(info->modified);
    labels.lblType = QStringLiteral("File");
    return true;
}
