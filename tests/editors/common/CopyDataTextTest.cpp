#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "editors/common/CopyDataText.h"

namespace {

TEST(CopyDataText, SplitsWhatJoinMakesAndRefusesMalformedTexts) {
    const QStringList fields = CopyDataText::Make(7, 4, [](QStringList& values) {
        values << "A"
               << "B"
               << "C"
               << "D";
    });
    EXPECT_EQ(fields, QStringList({"$CopyData", "7", "4", "A", "B", "C", "D", "", ""}));
    EXPECT_EQ(CopyDataText::CountOf(fields), 4);
    EXPECT_EQ(CopyDataText::ValueAt(fields, 3), "D");
    EXPECT_EQ(CopyDataText::ValueAt(fields, 9), "");  // past the end
    const QString text = CopyDataText::Join(fields);
    EXPECT_EQ(text, "$CopyData~7~4~A~B~C~D~~");
    const std::optional<QStringList> split = CopyDataText::Split(text, 2);
    ASSERT_TRUE(split);
    // N + 4 fields, the last one the rest of the text.
    EXPECT_EQ(*split, QStringList({"$CopyData", "7", "4", "A", "B", "C", "D", "~"}));

    const char* const malformed[] = {
        "$CopyData",                // one field
        "$CopyData~7",              // two fields
        "$CopyData~x~2~A~B~~",      // table no number
        "$CopyData~70000~2~A~B~~",  // table over 16 bits
        "$CopyData~7~two~A~B~~",    // count no number
        "$CopyData~7~-2~A~B~~",     // negative count
        "$CopyData~7~3~A~B~C~~",    // no whole number of rows
        "$CopyData~7~65536~A~B~~",  // more than 32,767 rows
        "$CopyData~7~6~A~B~~",      // more values announced than held
        "$CopyDataX~7~2~A~B~~",     // no "$CopyData" field
    };
    for (const char* t : malformed) EXPECT_FALSE(CopyDataText::Split(t, 2)) << t;
    // 32,767 rows of two values: the largest Splices paste.
    QStringList rows = {"$CopyData", "7", "65534"};
    for (int i = 0; i < 65534; ++i) rows << "1";
    EXPECT_TRUE(CopyDataText::Split(CopyDataText::Join(rows), 2));
}

}  // namespace
