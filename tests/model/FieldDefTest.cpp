/*
 * Exercises CFieldDef column definitions built with NewFieldDef: their defaults, the codes Check
 * returns for each column kind, Format, KeyPress filtering and case conversion, beeping, and the
 * UpperCase rule. KeyPress and UpperCase read the "UpperCase" parameter from the document's
 * ParamList, so the tests set it on State() before asking. A KeyDecision carries the key that was
 * let through (0 when refused) and a code, and the window that asked is the one that beeps.
 */
#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CFieldDef.h"
#include "model/CParamList.h"

namespace {

class FieldDefTest : public ModelTest {};

TEST_F(FieldDefTest, NewDefinitionDefaults) {
    // With no limits given, the defaults are CapsType 2, the full int32 range as bounds (the
    // minimum held as a double), and beeping on.
    auto def = NewFieldDef(CFieldDef::Text, true, 50);
    EXPECT_EQ(def.eFieldType, 1);
    EXPECT_TRUE(def.Required);
    EXPECT_EQ(def.Length, 50);
    EXPECT_EQ(def.CapsType, 2);
    EXPECT_EQ(def.MinValue, Variant(-2147483648.0));
    EXPECT_EQ(def.MaxValue, Variant(int32_t(2147483647)));
    EXPECT_TRUE(def.UseBeep);
    EXPECT_FALSE(def.ReadOnly());

    // Given limits are kept with their int16 type rather than widened. The quoted "1" in the sixth
    // argument becomes CapsType 1.
    auto limited = NewFieldDef(CFieldDef::Integer, false, 3, Variant(int16_t(0)),
                               Variant(int16_t(999)), Variant(QStringLiteral("1")));
    EXPECT_EQ(limited.MinValue, Variant(int16_t(0)));  // kept as handed over
    EXPECT_EQ(limited.MaxValue, Variant(int16_t(999)));
    EXPECT_EQ(limited.CapsType, 1);
    // A column of kind 0 is read-only.
    EXPECT_TRUE(NewFieldDef(0, false, 0).ReadOnly());
}

TEST_F(FieldDefTest, CheckByKind) {
    // The test expects 10 when four characters go into a three-character text column.
    EXPECT_EQ(
        NewFieldDef(CFieldDef::Text, true, 3).Check(Variant(QStringLiteral("ABCD")), &State()), 10);
    // 10 lies above the integer maximum of 9, and the test expects code 15.
    EXPECT_EQ(NewFieldDef(CFieldDef::Integer, true, 3, Variant(int16_t(1)), Variant(int16_t(9)))
                  .Check(Variant(QStringLiteral("10")), &State()),
              15);
    // 0.01 lies below the decimal minimum of 0.04, and the test expects code 14.
    EXPECT_EQ(NewFieldDef(CFieldDef::Decimal, true, 3, Variant(0.04), Variant(int16_t(6)))
                  .Check(Variant(QStringLiteral("0.01")), &State()),
              14);
    // A column of kind 0 has no rules, not even for an empty value.
    EXPECT_EQ(NewFieldDef(0, true, 0).Check(Variant(), &State()), 0);
    EXPECT_EQ(NewFieldDef(0, true, 0).Check(Variant(QStringLiteral("anything")), &State()), 0);
}

TEST_F(FieldDefTest, Format) {
    // Integer text is rounded (12.7 gives 13), and text that is not a number gives "0".
    EXPECT_EQ(NewFieldDef(CFieldDef::Integer, true, 3).Format(QStringLiteral("12.7")), "13");
    EXPECT_EQ(NewFieldDef(CFieldDef::Integer, true, 3).Format(QStringLiteral("abc")), "0");
    // Decimal formatting gives an empty string here, and text columns keep their blanks unchanged.
    EXPECT_EQ(NewFieldDef(CFieldDef::Decimal, true, 3).Format(QStringLiteral("1.5")), "");
    EXPECT_EQ(NewFieldDef(CFieldDef::Text, true, 3).Format(QStringLiteral(" a ")), " a ");
}

// One KeyPress case: the column's kind, length and CapsType, the UpperCase parameter, the key
// pressed, and the key expected back.
struct KeyCase {
    int32_t kind;
    int32_t length;
    int32_t caps;
    bool upperCaseParam;
    char16_t key;
    const char* text;   // the cell text without its selection
    char16_t expected;  // 0 when refused
};

TEST_F(FieldDefTest, KeyPressFiltersByKind) {
    const KeyCase cases[] = {
        // Control keys pass everywhere, even into a full column.
        {CFieldDef::Text, 3, 2, false, 8, "ABC", 8},
        {CFieldDef::Integer, 3, 2, false, 13, "123", 13},
        {CFieldDef::Decimal, 3, 2, false, 27, "1.5", 27},
        // A read-only column takes every key.
        {0, 0, 2, false, u'x', "", u'x'},
        {CFieldDef::Integer, 0, 2, false, u'-', "", u'-'},
        // Integer columns: digits only.
        {CFieldDef::Integer, 5, 2, false, u'5', "", u'5'},
        {CFieldDef::Integer, 5, 2, false, u'.', "", 0},
        {CFieldDef::Integer, 5, 2, false, u'-', "", 0},
        {CFieldDef::Integer, 5, 2, false, u'a', "", 0},
        {CFieldDef::Integer, 5, 2, false, u' ', "", 0},
        // Decimal columns: digits and points.
        {CFieldDef::Decimal, 5, 2, false, u'.', "1.", u'.'},
        {CFieldDef::Decimal, 5, 2, false, u'-', "", 0},
        {CFieldDef::Decimal, 5, 2, false, u'7', "", u'7'},
        // Text columns: no blank, no tilde; the length counts the text before the key.
        {CFieldDef::Text, 12, 2, false, u' ', "", 0},
        {CFieldDef::Text, 12, 2, false, u'~', "", 0},
        {CFieldDef::Text, 12, 2, false, u'a', "ABCDEFGHIJKL", 0},
        {CFieldDef::Text, 12, 2, false, u'a', "ABCDEFGHI", u'a'},  // 3 of 12 selected
        {CFieldDef::Text, 12, 2, false, u'a', "", u'a'},
        // Case rule.
        {CFieldDef::Text, 12, 2, true, u'a', "", u'A'},
        {CFieldDef::Text, 12, 1, false, u'a', "", u'A'},
        {CFieldDef::Text, 12, -1, true, u'a', "", u'a'},
        {CFieldDef::Text, 12, 2, true, u'5', "", u'5'},
        {CFieldDef::Text, 12, 1, false, u'-', "", u'-'},
        // Another kind has no character rule, only the length.
        {7, 2, 2, false, u' ', "", u' '},
        {7, 2, 2, false, u'x', "ab", 0},
    };
    // The parameter is set again for every case because UpperCase reads it at the moment of each
    // KeyPress.
    for (const KeyCase& c : cases) {
        State().ParamList().SetVal(QStringLiteral("UpperCase"),
                                   Variant(int16_t(c.upperCaseParam ? 1 : 0)));
        // CapsType goes in as the sixth argument, the same slot that took "1" in NewFieldDefaults.
        auto def = NewFieldDef(c.kind, true, c.length, Variant(), Variant(), Variant(c.caps));
        PromptScript prompts;
        const KeyDecision result =
            def.KeyPress(State(), int16_t(c.key), QString::fromLatin1(c.text));
        const std::string what = "kind " + std::to_string(c.kind) + " key " +
                                 std::to_string(int(c.key)) + " text '" + c.text + "'";
        EXPECT_EQ(result.key, int16_t(c.expected)) << what;
        // A refused key comes back as key 0 with code 16; an accepted key comes back with code 0.
        EXPECT_EQ(result.code, c.expected == 0 ? 16 : 0) << what;
        EXPECT_EQ(prompts.BeepCount(), 0) << what;  // its window beeps
    }
}

TEST_F(FieldDefTest, RefusedKeyBeepsOnlyWithUseBeep) {
    auto def = NewFieldDef(CFieldDef::Integer, true, 5);
    // With UseBeep off, a refused key still gives code 16 and key 0, and no beep is heard.
    def.UseBeep = false;
    PromptScript prompts;
    const KeyDecision result = def.KeyPress(State(), u'x', QString());
    EXPECT_EQ(result.code, 16);
    EXPECT_EQ(result.key, 0);
    EXPECT_EQ(prompts.BeepCount(), 0);
}

TEST_F(FieldDefTest, UpperCaseFollowsTheParameterAsText) {
    // The default CapsType 2 follows the parameter, which is read as text, so the string "1" also
    // counts as on.
    auto def = NewFieldDef(CFieldDef::Text, true, 12);
    EXPECT_FALSE(def.UpperCase(State()));
    State().ParamList().SetVal(QStringLiteral("UpperCase"), Variant(QStringLiteral("1")));
    EXPECT_TRUE(def.UpperCase(State()));
    // CapsType 0 means never upper case, whatever the parameter says.
    def.CapsType = 0;
    EXPECT_FALSE(def.UpperCase(State()));
    // CapsType 1 forces upper case even while the parameter is 0.
    def.CapsType = 1;
    State().ParamList().SetVal(QStringLiteral("UpperCase"), Variant(int16_t(0)));
    EXPECT_TRUE(def.UpperCase(State()));
}

}  // namespace
