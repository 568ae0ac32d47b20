#include <gtest/gtest.h>

#include "platform/NumberFormat.h"

namespace {

struct FormatCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(NumberFormat, FormatsLikeTheDisplayPatterns) {
    const FormatCase cases[] = {
        {5, "##0.00", "5.00"},           // whole number gains two decimals
        {12.5, "##0.00", "12.50"},       // one decimal padded
        {0.04, "##0.00", "0.04"},        // at least one digit before the point
        {2.675, "##0.00", "2.68"},       // half-way on its decimal text rounds away from zero
        {0.125, "0.00", "0.13"},         // exact half rounds up
        {-0.125, "0.00", "-0.13"},       // and away from zero when negative
        {-0.001, "0.00", "0.00"},        // no minus sign on a zero result
        {999.995, "##0.00", "1000.00"},  // carry into a new digit
        {0.26, "#0.0", "0.3"},           // dwell time form
        {0.25, "#0.0", "0.3"},
        {299700, "##0", "299700"},  // no grouping
        {1199.5, "##0", "1200"},
        {1e-7, "##0.00", "0.00"},  // exponent texts are handled
        {1.5e20, "##0", "150000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.format;
}

TEST(NumberFormat, TextThatIsNoNumberComesBackUnchanged) {
    EXPECT_EQ(FormatNumberText(QStringLiteral("N/A"), QStringLiteral("0.00")),
              QStringLiteral("N/A"));
    EXPECT_EQ(FormatNumberText(QString(), QStringLiteral("0.00")), QString());
    EXPECT_EQ(FormatNumberText(QStringLiteral("5"), QStringLiteral("0.00")),
              QStringLiteral("5.00"));
    EXPECT_EQ(FormatNumberText(QStringLiteral("12.5"), QStringLiteral("0.00")),
              QStringLiteral("12.50"));
}

}  // namespace
