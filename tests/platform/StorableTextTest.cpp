// How the refusal of letters a document cannot store names them: each letter once, in the order
// met, a letter beyond the basic plane whole (not its two halves), the first twelve and "..."
// after them.
#include <gtest/gtest.h>

#include "PromptScript.h"
#include "platform/StorableText.h"

namespace {

const QString kLead = QStringLiteral("The text holds letters a document cannot store: ");

// What the refusal of `text` names: the first line of its box after the lead.
QString NamedBy(const QString& text) {
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, kLead, MsgIcon::Exclamation);
    EXPECT_TRUE(StorableText::Refused(text));
    if (prompts.Boxes().empty()) return QString();
    return prompts.Boxes().back().text.section(u'\n', 0, 0).mid(kLead.size());
}

// `count` Cyrillic capitals from A on, none of which the code page holds; `separator` between.
QString Cyrillic(int count, const QString& separator = QString()) {
    QStringList letters;
    for (int i = 0; i < count; ++i) letters << QString(QChar(char16_t(0x0410 + i)));
    return letters.join(separator);
}

TEST(StorableText, NamesEachLetterOnceAndTheFirstTwelve) {
    const QString face = QString::fromUcs4(U"\U0001F600");  // two halves in the text
    ASSERT_EQ(face.size(), 2);
    const QString zhe = QStringLiteral("\u0416");
    struct Case {
        QString text;
        QString named;
    };
    const Case cases[] = {
        {QStringLiteral("PN-") + zhe + QStringLiteral("42"), zhe},
        {zhe + QStringLiteral("a") + zhe + QStringLiteral("b") + zhe, zhe},
        {QStringLiteral("x") + face + QStringLiteral("y"), face},
        {face + face + zhe, face + QStringLiteral(" ") + zhe},
        {Cyrillic(12), Cyrillic(12, QStringLiteral(" "))},
        {Cyrillic(13), Cyrillic(12, QStringLiteral(" ")) + QStringLiteral(" ...")},
        {Cyrillic(12) + face, Cyrillic(12, QStringLiteral(" ")) + QStringLiteral(" ...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(NamedBy(c.text), c.named);
    }
}

TEST(StorableText, WesternLettersPassWithoutABox) {
    PromptScript prompts;
    EXPECT_FALSE(StorableText::Refused(QStringLiteral("Caf\u00e9 \u20ac 5\u00bd")));
    EXPECT_FALSE(StorableText::Refused(QString()));
    EXPECT_TRUE(prompts.Boxes().empty());
}

}  // namespace
