// Trimming: blanks only, at both ends; a text with nothing to trim comes back shared.
#include <gtest/gtest.h>

#include <QString>

#include "model/modText.h"

namespace {

TEST(Text, TrimTakesOnlyBlanksAtBothEnds) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"", ""},                // nothing at all
        {"   ", ""},             // blanks only
        {" J1 ", "J1"},          // both ends
        {"J 1", "J 1"},          // inside stays
        {"\tJ1\n", "\tJ1\n"},    // tabs and line breaks are no blanks
        {"  W1  W2", "W1  W2"},  // front only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Trim(text), QString::fromUtf8(c.trimmed));
        EXPECT_EQ(Trim(QString(text)), QString::fromUtf8(c.trimmed));
        EXPECT_EQ(TrimView(text), QString::fromUtf8(c.trimmed));
    }
}

TEST(Text, TrimSharesATextWithNothingToTrim) {
    const QString text = QString::number(4711);
    EXPECT_EQ(Trim(text).constData(), text.constData());
    QString given = text;
    EXPECT_EQ(Trim(std::move(given)).constData(), text.constData());
}

}  // namespace
