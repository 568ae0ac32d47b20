// Cell to field conversions of the document writer.
#include <gtest/gtest.h>

#include "document/DocumentCells.h"

namespace {

// One conversion: a cell value and the field kind it is written as. The expected values show 't'
// text, 'h' 16-bit, 'i' 32-bit and 'd' double.
struct Case {
    const char* what;
    Variant cell;
    char kind;
    // When false, only the failure kind and a non-empty detail are checked, not the value.
    bool ok;
    DocValue expected;
};

}  // namespace

// Empty, Null and blank cells become the kind's zero. Numbers round half to even (2.5 gives 2,
// "3.5" gives 4). True becomes -1. 40000 fails for 'h' because it is over 32767.
TEST(DocumentCells, CellsBecomeFields) {
    const Case cases[] = {
        {"empty text field", Variant(), 't', true, QString()},
        {"text", Variant("J1"), 't', true, QStringLiteral("J1")},
        {"text kept untrimmed", Variant(" RED "), 't', true, QStringLiteral(" RED ")},
        {"16-bit number as text", Variant(std::int16_t(12)), 't', true, QStringLiteral("12")},
        {"double as text", Variant(2.5), 't', true, QStringLiteral("2.5")},
        {"Boolean as text", Variant(true), 't', true, QStringLiteral("True")},
        {"Null text", Variant::Null(), 't', true, QString()},
        {"empty 16-bit", Variant(), 'h', true, qint16(0)},
        {"cleared 16-bit", Variant(""), 'h', true, qint16(0)},
        {"blank 16-bit", Variant("  "), 'h', true, qint16(0)},
        {"Null 16-bit", Variant::Null(), 'h', true, qint16(0)},
        {"text number 16-bit", Variant(" 42 "), 'h', true, qint16(42)},
        {"half to even", Variant(2.5), 'h', true, qint16(2)},
        {"half to even up", Variant("3.5"), 'h', true, qint16(4)},
        {"Boolean 16-bit", Variant(true), 'h', true, qint16(-1)},
        {"16-bit overflow", Variant(std::int32_t(40000)), 'h', false, qint16(0)},
        {"text no number", Variant("A1"), 'h', false, qint16(0)},
        {"32-bit", Variant(std::int32_t(-70000)), 'i', true, qint32(-70000)},
        {"empty 32-bit", Variant(), 'i', true, qint32(0)},
        {"32-bit overflow", Variant(3e9), 'i', false, qint32(0)},
        {"double", Variant("0.04"), 'd', true, 0.04},
        {"empty double", Variant(), 'd', true, 0.0},
        {"double from text no number", Variant("x"), 'd', false, 0.0},
    };
    for (const Case& c : cases) {
        // Names the failing case in the test output.
        SCOPED_TRACE(c.what);
        const Expected<DocValue> out = DocumentCells::ToField(c.cell, c.kind);
        EXPECT_EQ(out.Ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*out, c.expected);
        } else {
            // Every refused conversion reports WriteFailure.
            EXPECT_EQ(out.Error().kind(), Failure::Kind::WriteFailure);
            EXPECT_FALSE(out.Error().Detail().isEmpty());
        }
    }
}
