#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "platform/SystemPath.h"

// The five labels of the File Properties window that ShowFileProperties writes. They start
// with their design captions.
struct FilePropertyLabels {
    QString lblType = QStringLiteral("Type");
    QString lblSize = QStringLiteral("Size");
    QString lblCreated = QStringLiteral("Created");
    QString lblModified = QStringLiteral("Modified");
    QString lblAccessed = QStringLiteral("Accessed");
};

// Fills the labels from the file at exactly `path` (no wildcard search): size in bytes (64-bit)
// and the three file times in UTC. A path that names no file leaves the labels unchanged
// (answer false).
bool ShowFileProperties(const SystemPath& path, FilePropertyLabels& labels);
// "Tuesday,  March 5, 2002 at 14:7.9": the time broken down in UTC, numbers without leading
// zeros.
QString FormatFileTime(const QDateTime& time);
// 0 "Sunday" .. 6 "Saturday", else "Noday".
QString GetDayName(int16_t dayOfWeek);
// 1 "January" .. 12 "December", else "NoMonth".
QString GetMonthName(int16_t month);
