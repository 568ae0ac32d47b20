#include <gtest/gtest.h>

#include "platform/Cp1252.h"

namespace {

// 0x80..0x9F from the published code page table (undefined bytes: their own C1 control).
const char16_t kExpectedHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

TEST(Cp1252, EveryByteDecodesAsTheTableSaysAndRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = Cp1252::Decode(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        const char16_t expected = (b >= 0x80 && b <= 0x9F) ? kExpectedHigh[b - 0x80] : char16_t(b);
        EXPECT_EQ(text[b].unicode(), expected) << "byte " << b;
    }
    EXPECT_EQ(Cp1252::Encode(text), all);
    EXPECT_TRUE(Cp1252::CanEncode(text));
}

// Long texts are decoded several bytes at a time: a byte of 0x80..0x9F decodes the same at any
// place, beside any other byte, and in the short tail after the last whole group of bytes.
TEST(Cp1252, EveryByteDecodesTheSameAtAnyPlaceOfALongerText) {
    for (int length : {1, 7, 8, 9, 16, 23}) {
        for (int place = 0; place < length; ++place) {
            for (int b = 0x60; b < 0x100; ++b) {
                QByteArray bytes(length, 'a');
                bytes[place] = char(b);
                if (place > 0) bytes[place - 1] = char(0xA0);
                const QString text = Cp1252::Decode(bytes);
                ASSERT_EQ(text.size(), length);
                for (int i = 0; i < length; ++i) {
                    ASSERT_EQ(text[i], Cp1252::DecodeByte(uchar(bytes[i])))
                        << "byte " << b << " at " << place << " of " << length;
                }
                const char16_t expected =
                    (b >= 0x80 && b <= 0x9F) ? kExpectedHigh[b - 0x80] : char16_t(b);
                ASSERT_EQ(text[place].unicode(), expected);
            }
        }
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    struct Case {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("A\u0100B"), "A?B"},
        {QStringLiteral("\u4E2D"), "?"},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), "x?y"},  // one '?' for a surrogate pair
        {QStringLiteral("\u0080"), "?"},                   // the euro sign's byte is 0x80
        {QStringLiteral("\u20AC\u00E9"), "\x80\xE9"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1252::Encode(c.text), c.bytes);
    bool ok = true;
    EXPECT_EQ(Cp1252::EncodeChar(QChar(0x2603), &ok), '?');
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Cp1252::CanEncode(QStringLiteral("\u2603")));
}

}  // namespace
