/*
 * Exercises the file-properties helpers: the long date text FormatFileTime builds, the day and
 * month names with their fallbacks for out-of-range numbers, and ShowFileProperties, which fills a
 * FilePropertyLabels from a file on disk. Files are made in a fresh temp folder and sized with
 * QFile::resize, so a file of several gigabytes can be sparse.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTimeZone>

#include "ModelTestFixture.h"
#include "TempFolder.h"
#include "model/modFileProperties.h"

namespace {

class FilePropertiesTest : public ModelTest {};

// Builds a date and time in UTC, so the expected texts do not depend on the machine's time zone.
QDateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

TEST_F(FilePropertiesTest, FormatFileTime) {
    // The pattern is weekday, comma, two blanks, month and day, year, " at ", then
    // hour:minute.second with no zero padding (14:7.9).
    EXPECT_EQ(FormatFileTime(Utc(2002, 3, 5, 14, 7, 9)), "Tuesday,  March 5, 2002 at 14:7.9");
    EXPECT_EQ(FormatFileTime(Utc(2026, 12, 13, 0, 0, 0)), "Sunday,  December 13, 2026 at 0:0.0");
    EXPECT_EQ(FormatFileTime(Utc(1999, 1, 30, 23, 59, 58)),
              "Saturday,  January 30, 1999 at 23:59.58");
    // The time is shown in UTC whatever zone it was given in.
    const QDateTime offset(QDate(2002, 3, 5), QTime(16, 7, 9), QTimeZone(7200));
    // 16:07:09 at an offset of +7200 seconds (two hours) is 14:07:09 UTC, so the same text as the
    // first case is expected.
    EXPECT_EQ(FormatFileTime(offset), "Tuesday,  March 5, 2002 at 14:7.9");
}

TEST_F(FilePropertiesTest, DayAndMonthNames) {
    const char* days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                          "Thursday", "Friday", "Saturday"};
    for (int16_t i = 0; i < 7; ++i) {
        EXPECT_EQ(GetDayName(i), days[i]);
    }
    // A day outside 0..6 gives "Noday"; a month outside 1..12 gives "NoMonth".
    EXPECT_EQ(GetDayName(7), "Noday");
    EXPECT_EQ(GetDayName(-1), "Noday");
    EXPECT_EQ(GetMonthName(1), "January");
    EXPECT_EQ(GetMonthName(12), "December");
    EXPECT_EQ(GetMonthName(0), "NoMonth");
    EXPECT_EQ(GetMonthName(13), "NoMonth");
}

// Creates or empties the file, grows it to size bytes only when size is above zero, and returns
// the path so it can be passed straight to ShowFileProperties.
SystemPath MakeFile(const SystemPath& path, qint64 size) {
    QFile f(path.Text());
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    if (size > 0) {
        EXPECT_TRUE(f.resize(size));
    }
    f.close();
    return path;
}

TEST_F(FilePropertiesTest, SizesAndMissingFiles) {
    const SystemPath dir = TestEnv::NewTempFolder();
    FilePropertyLabels labels;
    // For a missing file the call returns false and leaves every label on its caption text.
    EXPECT_FALSE(ShowFileProperties(dir.Join(QStringLiteral("missing.qvf")), labels));
    EXPECT_EQ(labels.lblType, "Type");
    EXPECT_EQ(labels.lblSize, "Size");
    EXPECT_EQ(labels.lblCreated, "Created");
    EXPECT_EQ(labels.lblModified, "Modified");
    EXPECT_EQ(labels.lblAccessed, "Accessed");

    // A zero-length file still succeeds and shows "0 bytes" with the type "File".
    ASSERT_TRUE(ShowFileProperties(MakeFile(dir.Join(QStringLiteral("empty.qvf")), 0), labels));
    EXPECT_EQ(labels.lblSize, "0 bytes");
    EXPECT_EQ(labels.lblType, "File");
    EXPECT_TRUE(labels.lblModified.contains(QStringLiteral(" at ")));
    ASSERT_TRUE(ShowFileProperties(MakeFile(dir.Join(QStringLiteral("small.qvf")), 1234), labels));
    EXPECT_EQ(labels.lblSize, "1234 bytes");
}

TEST_F(FilePropertiesTest, WildcardNameDoesNotFindAnotherFile) {
    const SystemPath dir = TestEnv::NewTempFolder();
    MakeFile(dir.Join(QStringLiteral("ab.qvf")), 10);
    FilePropertyLabels labels;
    // "*" and "?" are taken literally rather than as patterns, so ab.qvf is not found and the size
    // label keeps its caption.
    EXPECT_FALSE(ShowFileProperties(dir.Join(QStringLiteral("a*.qvf")), labels));
    EXPECT_FALSE(ShowFileProperties(dir.Join(QStringLiteral("a?.qvf")), labels));
    EXPECT_EQ(labels.lblSize, "Size");
}

TEST_F(FilePropertiesTest, SizeAboveTwoGigabytes) {
    const SystemPath path = TestEnv::NewTempFolder().Join(QStringLiteral("big.qvf"));
    QFile f(path.Text());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 3 << 30 is 3221225472 bytes, above the int32 range; the test is skipped where the file
    // system cannot grow the file.
    if (!f.resize(qint64(3) << 30)) GTEST_SKIP() << "no sparse file here";
    f.close();
    FilePropertyLabels labels;
    ASSERT_TRUE(ShowFileProperties(path, labels));
    EXPECT_EQ(labels.lblSize, "3221225472 bytes");
    // Removes the large file so it does not stay on disk.
    QFile::remove(path.Text());
}

}  // namespace
