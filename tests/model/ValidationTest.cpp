/*
 * Exercises the validation helpers. The tests cover the message and box title for each error code,
 * and texts that take their limits from a field definition. They also cover the bit-zero message
 * switch, the text and numeric checks with the codes they return, row counting in a record grid,
 * and number and text conversions. Codes recur throughout: 10 too long, 11 duplicate, 12 a
 * required value missing, 13 not numeric, 14 below the minimum, 15 above the maximum, 18 a limit
 * that cannot be used.
 */
#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CFieldDef.h"
#include "model/CParamList.h"
#include "model/modValidation.h"
#include "platform/MessageReport.h"

namespace {

class ValidationTest : public ModelTest {};

struct CodeText {
    int32_t code;
    const char* text;
};

TEST_F(ValidationTest, EveryCodeHasItsTextAndTitle) {
    // Codes without a message, such as 0, 112 and 999, give the empty text, and their box is still
    // raised under their own number.
    const CodeText cases[] = {
        {10, "Entered data exceeds Maximum allowed Length!"},
        {11, "Value already Exists! Enter a unique value."},
        {12, "Valid value must be entered!"},
        {13, "Numeric value must be Entered!"},
        {14, "Number is Below the Lower Limit!"},
        {15, "Number is Above the Upper Limit!"},
        {18, "Invalid Number!"},
        {20, "This Pin Exceeds the Maximum Number of Pins defined for this Connector !"},
        {21, "No Duplicate Test Pin Locations!"},
        {22, "Invalid Test Pin Format or Value!"},
        {30, "Connector Name Does Not Exist!"},
        {31, "Number of Pins Exceeded Quantity Defined in Connectors Table!"},
        {32, "Group ID is a Required Field!"},
        {33, "Connector Name is a Required Field!"},
        {34, "Pin Number is a Required Field!"},
        {36, "No Duplicate Connector/Pin Designations!"},
        {37, "No Duplicate Switch Names!"},
        {70, "Wire Does Not Exist!"},
        {71, "Component Does Not Exist!"},
        {72, "Wire Can Not Appear More than Twice!"},
        {80, "Enter Valid Netlist!"},
        {81, "Sequential Instruction Does Not Exist!"},
        {82, "Enter Valid Parameter!"},
        {85, "Message Does Not Exist!"},
        {86, "Can Not Branch to Itself!"},
        {90, "Wire Already Exists as Double!"},
        {114, "Connector/Pin/Wire Exists!"},
        {115, "Connector/Pin Already Contains Wire Definition!"},
        {116, "Connector/Pin is Unconnected Elsewhere!"},
        {0, ""},
        {112, ""},
        {113, ""},
        {120, ""},
        {999, ""},
    };
    PromptScript prompts;
    for (const CodeText& c : cases) {
        EXPECT_EQ(GetValidationMessage(c.code), QString::fromLatin1(c.text)) << c.code;
        // The expectation fixes only the button result, icon and title; the text is checked on the
        // recorded box afterwards.
        prompts.ExpectMessage(MsgResult::OK, QString(), MsgIcon::None,
                              QStringLiteral("VORN Error - ") + QString::number(c.code));
        MessageReport report;
        // The report only collects the message; the box appears when Show is called.
        TellValidationError(report, c.code);
        report.Show();
        const auto& box = prompts.Boxes().back();
        EXPECT_EQ(box.text, QString::fromLatin1(c.text)) << c.code;
        EXPECT_EQ(box.buttons, MsgButtons::OKOnly);
    }
}

TEST_F(ValidationTest, LimitsOfTheFieldDefinitionEnterTheTexts) {
    // An integer field that is required, 12 characters long, and limited to 1 to 30000.
    auto def =
        NewFieldDef(CFieldDef::Integer, true, 12, Variant(int16_t(1)), Variant(int16_t(30000)));
    EXPECT_EQ(GetValidationMessage(10, &def),
              "Entered data exceeds Maximum allowed Length of 12 char!");
    EXPECT_EQ(GetValidationMessage(14, &def), "Number must be Greater Than or Equal To 1!");
    EXPECT_EQ(GetValidationMessage(15, &def), "Number must be Less Than or Equal To 30000!");
    // A decimal minimum is printed as given, 0.04, not rounded to a whole number.
    auto decimal = NewFieldDef(CFieldDef::Decimal, true, 4, Variant(0.04), Variant(int16_t(6)));
    EXPECT_EQ(GetValidationMessage(14, &decimal), "Number must be Greater Than or Equal To 0.04!");
    // Without limits, the lowest 32-bit integer stands in the text as the minimum.
    auto plain = NewFieldDef(CFieldDef::Integer, true, 5);
    EXPECT_EQ(GetValidationMessage(14, &plain),
              "Number must be Greater Than or Equal To -2147483648!");
    // Codes 83 and 84 take their bounds directly, as numbers or as text, and their texts end
    // without an exclamation mark.
    EXPECT_EQ(GetValidationMessage(83, Variant(int16_t(1)), Variant(int16_t(99))),
              "Parameter must be from 1 to 99");
    EXPECT_EQ(GetValidationMessage(84, Variant(QStringLiteral("0")), Variant(QStringLiteral("9"))),
              "Parameter must be from 0 to 9");

    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          QStringLiteral("Entered data exceeds Maximum allowed Length of 12 char!"),
                          MsgIcon::None, QStringLiteral("VORN Error - 10"));
    MessageReport report;
    TellValidationError(report, 10, &def);
    report.Show();
}

TEST_F(ValidationTest, ShowMessagesReadsBitZero) {
    // Messages are shown when bit zero is clear: 0 and 2 show them, 1 and 3 do not, the text "1"
    // does not, and an empty value does.
    EXPECT_TRUE(ShowMessages(0));
    EXPECT_FALSE(ShowMessages(1));
    EXPECT_TRUE(ShowMessages(2));
    EXPECT_FALSE(ShowMessages(3));
    EXPECT_FALSE(ShowMessages(Variant(QStringLiteral("1"))));
    EXPECT_TRUE(ShowMessages(Variant()));
}

struct TextCase {
    Variant value;
    bool required;
    Variant length;
    int32_t code;
};

TEST_F(ValidationTest, CheckText) {
    // Blanks alone count as no value, and length is counted after trimming. The number 123 has
    // three characters against a length of 2, so it gives 10.
    const TextCase cases[] = {
        {Variant(), true, Variant(12), 12},
        {Variant(), false, Variant(12), 0},
        {Variant(QStringLiteral("   ")), true, Variant(12), 12},
        {Variant(QStringLiteral("   ")), false, Variant(12), 0},
        {Variant(QStringLiteral("ABCDEFGHIJKL")), true, Variant(12), 0},
        {Variant(QStringLiteral("ABCDEFGHIJKLM")), true, Variant(12), 10},
        {Variant(QStringLiteral("  ABCDEFGHIJKL  ")), true, Variant(12), 0},  // blanks not counted
        {Variant(QStringLiteral("ABCDEFGHIJKLM")), true, Variant(), 0},       // no length given
        {Variant(int16_t(123)), true, Variant(2), 10},
    };
    for (const TextCase& c : cases) {
        VariantError e;
        EXPECT_EQ(CheckText(c.value, c.required, c.length), c.code)
            << c.value.ToString(&e).toStdString();
    }
}

TEST_F(ValidationTest, OverLongTextIsAcceptedWithOneCommonPerSwitch) {
    const CFieldDef def = NewFieldDef(CFieldDef::Text, true, 12);
    const Variant text(QStringLiteral("ABCDEFGHIJKLM"));
    // SwitchType given as the text "3" is enough to lift the length limit; the number 2 below does
    // not lift it.
    State().ParamList().SetVal(QStringLiteral("SwitchType"), Variant(QStringLiteral("3")));
    EXPECT_EQ(def.Check(text, &State()), 0);
    EXPECT_EQ(def.Check(text, nullptr), 10);  // no document: held to its length
    State().ParamList().SetVal(QStringLiteral("SwitchType"), Variant(int16_t(2)));
    EXPECT_EQ(def.Check(text, &State()), 10);
}

struct NumericCase {
    const char* value;
    bool required;
    Variant min;
    Variant max;
    int32_t code;
};

TEST_F(ValidationTest, CheckNumericLimitsAndRounding) {
    const Variant one(int16_t(1));
    const Variant top(int16_t(30000));
    // These are the widest 32-bit bounds, so 2147483648, one above the maximum, gives 15.
    const Variant defMin(-2147483648.0);
    const Variant defMax(int32_t(2147483647));
    // Limits are rounded half to even (2.5 to 2, 3.5 to 4) but the value is not: 2.4 against a
    // maximum of 2 gives 15. A limit beyond 32 bits or a text limit gives 18.
    const NumericCase cases[] = {
        {"", true, one, top, 13},
        {"  ", true, one, top, 13},
        {"", false, one, top, 0},
        {"A", true, one, top, 13},
        {"1A", false, one, top, 13},
        {"0", true, one, top, 14},
        {"1", true, one, top, 0},
        {"30000", true, one, top, 0},
        {"30001", true, one, top, 15},
        {" 25 ", true, one, top, 0},  // blanks around a number are allowed
        {"2.5", true, one, top, 0},   // no whole number is asked for
        {"-2147483648", true, defMin, defMax, 0},
        {"2147483647", true, defMin, defMax, 0},
        {"2147483648", true, defMin, defMax, 15},
        {"2.4", true, Variant(), Variant(2.5), 15},  // the maximum 2.5 rounds to 2
        {"3.9", true, Variant(), Variant(3.5), 0},   // 3.5 rounds to 4
        {"5", true, Variant(), Variant(3e9), 18},    // a maximum beyond 32 bits
        {"5", true, Variant(QStringLiteral("x")), Variant(), 18},
        {"5", true, Variant(), Variant(), 0},
    };
    for (const NumericCase& c : cases) {
        EXPECT_EQ(CheckNumeric(Variant(QString::fromLatin1(c.value)), c.required, c.min, c.max),
                  c.code)
            << "value '" << c.value << "'";
    }
    // An empty value is a missing one, while a null value fails as non-numeric even when not
    // required; a number passed directly is checked without text parsing.
    EXPECT_EQ(CheckNumeric(Variant(), true), 13);
    EXPECT_EQ(CheckNumeric(Variant(), false), 0);
    EXPECT_EQ(CheckNumeric(Variant::Null(), false), 13);
    EXPECT_EQ(CheckNumeric(Variant(int16_t(7)), true, one, top), 0);
}

TEST_F(ValidationTest, CountMatches) {
    // Rows count from 1 and columns from 0.
    RecordArray grid(4, 3);
    grid.Set(1, 0, Variant(QStringLiteral("W1")));
    grid.Set(2, 0, Variant(QStringLiteral("W1 ")));  // a trailing blank still matches
    grid.Set(3, 0, Variant(QStringLiteral("w1")));   // another case does not
    grid.Set(4, 0, Variant::Null());
    grid.Set(1, 1, Variant(QStringLiteral("A")));
    grid.Set(2, 1, Variant(QStringLiteral("B")));
    grid.Set(1, 2, Variant(int16_t(5)));
    grid.Set(2, 2, Variant(int16_t(5)));

    EXPECT_EQ(CountMatches(grid, QStringLiteral("W1"), 0), 2);
    // With the last argument 2, the count of W1 falls from two to one.
    EXPECT_EQ(CountMatches(grid, QStringLiteral("W1"), 0, std::nullopt, 0, std::nullopt, 0, 2), 1);
    EXPECT_EQ(CountMatches(grid, QStringLiteral(" W1"), 0), 0);  // the value is not trimmed
    EXPECT_EQ(CountMatches(grid, QStringLiteral("W1"), 0, QStringLiteral("B"), 1), 1);
    // Row 1 holds the number 5 and still matches the text "5".
    EXPECT_EQ(
        CountMatches(grid, QStringLiteral("W1"), 0, QStringLiteral("A"), 1, QStringLiteral("5"), 2),
        1);
    // value3 is looked at only with value2.
    EXPECT_EQ(CountMatches(grid, QStringLiteral("W1"), 0, std::nullopt, 0, QStringLiteral("x"), 2),
              2);
    // Excluding with a null value leaves both matches, and excluding 1 leaves one.
    EXPECT_EQ(CountMatchesExcluding(grid, QStringLiteral("W1"), 0, Variant::Null()), 2);
    EXPECT_EQ(CountMatchesExcluding(grid, QStringLiteral("W1"), 0, Variant(int16_t(1))), 1);
    // An empty grid gives 0, even for the empty text.
    EXPECT_EQ(CountMatches(RecordArray(), QStringLiteral(""), 0), 0);
    // Never-written cells read as the empty text.
    EXPECT_EQ(CountMatches(grid, QString(), 1), 2);
}

TEST_F(ValidationTest, CountDistinct) {
    RecordArray grid(3, 2);
    for (int r = 1; r <= 3; ++r) grid.Set(r, 0, Variant(QStringLiteral("C1")));
    grid.Set(1, 1, Variant(QStringLiteral("1")));
    grid.Set(2, 1, Variant(QStringLiteral("1")));
    grid.Set(3, 1, Variant(QStringLiteral("2")));
    // The C1 rows hold 1, 1 and 2 in column 1; with the candidate and the last argument as shown,
    // the counts come out as 2, 3 and 2.
    EXPECT_EQ(CountDistinct(grid, QStringLiteral("C1"), 0, QStringLiteral("3"), 1, 1), 2);
    EXPECT_EQ(CountDistinct(grid, QStringLiteral("C1"), 0, QStringLiteral("3"), 1, 0), 3);
    EXPECT_EQ(CountDistinct(grid, QStringLiteral("C1"), 0, QStringLiteral("1"), 1, 0), 2);

    RecordArray keys(3, 2);
    keys.Set(1, 0, Variant(QStringLiteral("C1")));
    keys.Set(1, 1, Variant(QStringLiteral("a")));
    keys.Set(2, 0, Variant(QStringLiteral("C1")));
    keys.Set(2, 1, Variant(QStringLiteral("A")));  // same key without regard to case
    // Row 3 was never written: it adds the key.
    EXPECT_EQ(CountDistinct(keys, QStringLiteral("C1"), 0, QStringLiteral("K"), 1, 1), 2);
}

TEST_F(ValidationTest, ToLongAndNullToString) {
    // Rounding goes half to even (12.5 gives 12, 13.5 gives 14, -2.5 gives -2). A text that is not
    // a number gives 0, and a value beyond 32 bits gives 0 and reports Overflow.
    EXPECT_EQ(ToLong(Variant(QStringLiteral("12.5"))), 12);
    EXPECT_EQ(ToLong(Variant(QStringLiteral("13.5"))), 14);
    EXPECT_EQ(ToLong(Variant(QStringLiteral("A"))), 0);
    EXPECT_EQ(ToLong(Variant()), 0);
    EXPECT_EQ(ToLong(Variant(-2.5)), -2);
    VariantError error = VariantError::None;
    EXPECT_EQ(ToLong(Variant(QStringLiteral("3000000000")), &error), 0);
    EXPECT_EQ(error, VariantError::Overflow);

    // Both null and empty give the empty text, and a boolean prints as True.
    EXPECT_EQ(NullToString(Variant::Null()), "");
    EXPECT_EQ(NullToString(Variant()), "");
    EXPECT_EQ(NullToString(Variant(int16_t(5))), "5");
    EXPECT_EQ(NullToString(Variant(true)), "True");
}

TEST_F(ValidationTest, ShortNumbers) {
    struct ShortCase {
        const char* text;
        bool expected;
    };
    // In these cases the numeric texts of up to four characters pass, including 2.5; five digits,
    // letters or an empty text fail.
    for (const ShortCase& c :
         {ShortCase{"1234", true}, ShortCase{"12345", false}, ShortCase{"12A", false},
          ShortCase{"", false}, ShortCase{"2.5", true}, ShortCase{"9", true}}) {
        EXPECT_EQ(IsShortNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

}  // namespace
