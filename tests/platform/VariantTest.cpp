/*
 * Tests Variant conversions and comparisons. Numbers round half to even into 16-bit Integer and
 * 32-bit Long, and values out of range report Overflow. Text is read and printed in fixed forms,
 * whatever the Qt or C library locale. Booleans are -1 and 0, and Empty and Null behave
 * differently. Val reads leading numbers, dates are day counts with a time fraction, and String
 * text survives copies and moves. Errors come back through an optional VariantError or bool
 * out-parameter, which each conversion sets.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <clocale>
#include <string>

#include "TestEnv.h"
#include "platform/Variant.h"

namespace {

// Turns Qt text into std::string so gtest prints it readably when a case fails.
std::string S(const QString& s) { return s.toStdString(); }

struct RoundCase {
    double in;
    int expected;
    VariantError error;
};

TEST(Variant, ToIntegerRoundsHalfToEvenAndReportsOverflow) {
    // 32767.5 rounds to even 32768, which does not fit and gives 0 with Overflow. -32768.5 rounds
    // to even -32768, which fits, while -32768.6 rounds to -32769, which does not.
    const RoundCase cases[] = {
        {2.5, 2, VariantError::None},           {3.5, 4, VariantError::None},
        {-2.5, -2, VariantError::None},         {0.5, 0, VariantError::None},
        {1.5, 2, VariantError::None},           {-0.5, 0, VariantError::None},
        {2.4999, 2, VariantError::None},        {-3.5, -4, VariantError::None},
        {32767.4, 32767, VariantError::None},   {32767.5, 0, VariantError::Overflow},
        {-32768.5, -32768, VariantError::None}, {-32768.6, 0, VariantError::Overflow},
        {1e300, 0, VariantError::Overflow},
    };
    for (const auto& c : cases) {
        VariantError e = VariantError::None;
        EXPECT_EQ(Variant(c.in).ToInteger(&e), c.expected) << c.in;
        EXPECT_EQ(e, c.error) << c.in;
    }
}

TEST(Variant, ToLongRoundsHalfToEvenAndReportsOverflow) {
    // Left unset on purpose: each conversion writes it, None included.
    VariantError e;
    EXPECT_EQ(Variant(2147483646.5).ToLong(&e), 2147483646);
    EXPECT_EQ(e, VariantError::None);
    // -2147483648.5 rounds to even INT32_MIN and fits; 2147483647.5 rounds up to 2^31 and
    // overflows.
    EXPECT_EQ(Variant(-2147483648.5).ToLong(&e), INT32_MIN);
    EXPECT_EQ(e, VariantError::None);
    Variant(2147483647.5).ToLong(&e);
    EXPECT_EQ(e, VariantError::Overflow);
    Variant(40000.0).ToInteger(&e);
    EXPECT_EQ(e, VariantError::Overflow);
    // A Long of 40000 converts to Long but not to Integer; the bool form reports the same failure
    // as false.
    EXPECT_EQ(Variant(std::int32_t(40000)).ToLong(&e), 40000);
    Variant(std::int32_t(40000)).ToInteger(&e);
    EXPECT_EQ(e, VariantError::Overflow);
    bool ok = true;
    Variant(std::int32_t(-40000)).ToInteger(&ok);
    EXPECT_FALSE(ok);
}

TEST(Variant, TextToNumbers) {
    struct Case {
        const char* text;
        int expected;
        VariantError error;
    } cases[] = {
        {" 12 ", 12, VariantError::None},        {"2.5", 2, VariantError::None},
        {"3.5", 4, VariantError::None},          {"-7", -7, VariantError::None},
        {"+.5e1", 5, VariantError::None},        {"1E3", 1000, VariantError::None},
        {"abc", 0, VariantError::TypeMismatch},  {"", 0, VariantError::TypeMismatch},
        {"1,5", 0, VariantError::TypeMismatch},  {"40000", 0, VariantError::Overflow},
        {"12 a", 0, VariantError::TypeMismatch},
    };
    for (const auto& c : cases) {
        VariantError e = VariantError::None;
        EXPECT_EQ(Variant(c.text).ToInteger(&e), c.expected) << c.text;
        EXPECT_EQ(e, c.error) << c.text;
    }
}

TEST(Variant, ToStringClassicForms) {
    struct Case {
        Variant value;
        const char* expected;
    } cases[] = {
        {Variant(5.0), "5"},
        {Variant(-2.5), "-2.5"},
        {Variant(0.1), "0.1"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1e15), "1E+15"},
        {Variant(0.0001), "0.0001"},
        {Variant(1.5e-5), "1.5E-05"},
        {Variant(-0.0), "0"},
        {Variant(0.1f), "0.1"},
        {Variant(1.0f / 3.0f), "0.3333333"},
        {Variant(12345678.0f), "1.234568E+07"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(std::int16_t(-5)), "-5"},
        {Variant(std::int32_t(100000)), "100000"},
        {Variant(), ""},
        {Variant::FromDate(36526.5), "1/1/2000 12:00:00 PM"},
        {Variant::FromDate(36526.0), "1/1/2000"},
        {Variant::FromDate(0.25), "6:00:00 AM"},
        {Variant::FromDate(-1.25), "12/29/1899 6:00:00 AM"},
    };
    for (const auto& c : cases) EXPECT_EQ(S(c.value.ToString()), c.expected);
    VariantError e;
    // Null prints as empty text but reports InvalidUseOfNull, where Empty prints "" with no error.
    EXPECT_EQ(S(Variant::Null().ToString(&e)), "");
    EXPECT_EQ(e, VariantError::InvalidUseOfNull);
}

TEST(Variant, BooleansAreMinusOneAndZero) {
    // True is -1 in every numeric form. Text is trimmed and read without regard to case, and
    // numeric text that is not zero counts as True.
    EXPECT_EQ(Variant(true).ToInteger(), -1);
    EXPECT_EQ(Variant(true).ToLong(), -1);
    EXPECT_EQ(Variant(true).ToDouble(), -1.0);
    EXPECT_EQ(Variant(false).ToInteger(), 0);
    EXPECT_TRUE(Variant(std::int16_t(-1)).ToBoolean());
    EXPECT_TRUE(Variant(" true ").ToBoolean());
    EXPECT_FALSE(Variant("False").ToBoolean());
    EXPECT_TRUE(Variant("2").ToBoolean());
    VariantError e;
    Variant("yes").ToBoolean(&e);
    EXPECT_EQ(e, VariantError::TypeMismatch);
}

TEST(Variant, EmptyAndNull) {
    VariantError e;
    // Empty converts to 0 without error and counts as numeric; Null does neither.
    EXPECT_EQ(Variant().ToInteger(&e), 0);
    EXPECT_EQ(e, VariantError::None);
    EXPECT_TRUE(Variant().IsNumeric());
    Variant::Null().ToLong(&e);
    EXPECT_EQ(e, VariantError::InvalidUseOfNull);
    EXPECT_FALSE(Variant::Null().IsNumeric());
}

TEST(Variant, IsNumericText) {
    // Accepted: surrounding blanks, a sign, a point at either end, and an exponent with E, e or D.
    // Refused: commas, hex, a lone sign or point, an exponent without digits, and inner spaces.
    const char* yes[] = {"12", " 12 ", "\t-1.5", "+.5", "5.", "1E3", "1e-3", "1D2", "007"};
    const char* no[] = {"", " ", ".", "1,5", "12a", "e5", "1e", "--1", "0x10", "1 2", "+"};
    for (const char* t : yes) EXPECT_TRUE(Variant::IsNumericText(t)) << t;
    for (const char* t : no) EXPECT_FALSE(Variant::IsNumericText(t)) << t;
    EXPECT_FALSE(Variant("abc").IsNumeric());
    EXPECT_TRUE(Variant(" 3 ").IsNumeric());
    // A Date holds a number, yet is not numeric here.
    EXPECT_FALSE(Variant::FromDate(1.0).IsNumeric());
}

TEST(Variant, Val) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"12abc", 12}, {" 1 2 3", 123}, {"&H10", 16}, {"&HFFFF", -1},    {"&O17", 15},
        {"abc", 0},    {"", 0},         {".5", 0.5},  {"-3.5e2x", -350}, {"1.2.3", 1.2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Variant::Val(c.text), c.expected) << c.text;
}

// Reading and printing numbers must not follow the user's locale.
void ExpectNumbersIgnoreTheLocale(const char* name) {
    VariantError e;
    EXPECT_DOUBLE_EQ(Variant(" 1.5 ").ToDouble(&e), 1.5) << name;
    EXPECT_EQ(e, VariantError::None) << name;
    Variant("1,5").ToDouble(&e);
    EXPECT_EQ(e, VariantError::TypeMismatch) << name;
    EXPECT_EQ(S(Variant(1234.5).ToString()), "1234.5") << name;
    EXPECT_EQ(S(Variant(0.25f).ToString()), "0.25") << name;
    EXPECT_TRUE(Variant::IsNumericText("2.5")) << name;
}

TEST(Variant, ParsingAndPrintingIgnoreTheQtLocale) {
    // Restores the default Qt locale the test found, so later tests are not affected.
    const QLocale saved;
    for (const char* name : {"de_DE", "fr_FR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        ExpectNumbersIgnoreTheLocale(name);
    }
    QLocale::setDefault(saved);
}

// The C library's locale too. The locales are generated for the test into a private folder
// (LOCPATH), so the test runs whatever the machine has installed.
TEST(Variant, ParsingAndPrintingIgnoreTheCLibraryLocale) {
    const QString folder = TestEnv::NewTempDir();
    for (const char* name : {"de_DE", "fr_FR"}) {
        QProcess localedef;
        // Writes each locale, compiled from its sources, into the private folder; no system-wide
        // install is needed.
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QString::fromLatin1(name), QStringLiteral("-f"),
                         QStringLiteral("UTF-8"), folder + "/" + name + ".UTF-8"});
        if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit ||
            localedef.exitCode() != 0) {
            // GTEST_SKIP leaves the test, so no locale has been changed yet when it skips.
            GTEST_SKIP() << "cannot generate the " << name << " locale (localedef and the "
                         << "locale sources of the 'locales' package are needed): "
                         << S(QString::fromLocal8Bit(localedef.readAllStandardError()) +
                              localedef.errorString());
        }
    }
    // Back to the locale and LOCPATH the test found, however it ends.
    struct Restore {
        QByteArray locPath = qgetenv("LOCPATH");
        std::string locale = std::setlocale(LC_ALL, nullptr);
        ~Restore() {
            std::setlocale(LC_ALL, locale.c_str());
            if (locPath.isNull()) {
                qunsetenv("LOCPATH");
            } else {
                qputenv("LOCPATH", locPath);
            }
        }
    } restore;
    // Must come before setlocale so the C library finds the locales generated in the folder.
    qputenv("LOCPATH", QFile::encodeName(folder));
    for (const char* name : {"de_DE", "fr_FR"}) {
        ASSERT_NE(std::setlocale(LC_ALL, (std::string(name) + ".UTF-8").c_str()), nullptr) << name;
        // Confirms the locale really uses a comma, so the checks below are meaningful.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << name;
        ExpectNumbersIgnoreTheLocale(name);
    }
}

TEST(Variant, Comparison) {
    VariantError e;
    // Equal numbers of different kinds compare equal. Texts compare by character code, so "10"
    // sorts before "9" and "a" after "B". A number compares numerically with numeric text and
    // sorts before other text.
    EXPECT_EQ(Variant::Compare(Variant(std::int16_t(5)), Variant(5.0)), 0);
    EXPECT_EQ(Variant::Compare(Variant("10"), Variant("9")), -1);  // texts by character code
    EXPECT_EQ(Variant::Compare(Variant("a"), Variant("B")), 1);
    EXPECT_EQ(Variant::Compare(Variant(10.0), Variant(" 9 ")), 1);  // text that is a number
    EXPECT_EQ(Variant::Compare(Variant(10.0), Variant("x")), -1);   // numbers before text
    // Empty equals both "" and 0, and True equals -1.
    EXPECT_EQ(Variant::Compare(Variant(), Variant("")), 0);
    EXPECT_EQ(Variant::Compare(Variant(), Variant(0.0)), 0);
    EXPECT_EQ(Variant::Compare(Variant(true), Variant(-1.0)), 0);
    Variant::Compare(Variant::Null(), Variant(1.0), &e);
    EXPECT_EQ(e, VariantError::InvalidUseOfNull);

    // Both sides are compared as numbers when both are numeric text ("10" > "9", " 2.0" == "2");
    // otherwise they are compared as text ("10" < "9A").
    EXPECT_EQ(Variant::CompareNumericOrText(Variant("10"), Variant("9")), 1);
    EXPECT_EQ(Variant::CompareNumericOrText(Variant("10"), Variant("9A")), -1);
    EXPECT_EQ(Variant::CompareNumericOrText(Variant(" 2.0"), Variant("2")), 0);

    // Equality is exact: case matters, and so does the kind, even for the same value.
    EXPECT_TRUE(Variant("a") == Variant("a"));
    EXPECT_FALSE(Variant("a") == Variant("A"));
    EXPECT_FALSE(Variant(std::int16_t(1)) == Variant(std::int32_t(1)));  // kinds differ
}

TEST(Variant, DatesRoundTrip) {
    // Noon on 1 Jan 2000 is day 36526 plus half a day.
    const QDateTime t(QDate(2000, 1, 1), QTime(12, 0));
    Variant v = Variant::FromDateTime(t);
    EXPECT_EQ(v.type(), Variant::Type::Date);
    EXPECT_DOUBLE_EQ(v.ToDouble(), 36526.5);
    EXPECT_EQ(v.ToDateTime(), t);
    // Both the month/day/year form with a time and the ISO form are read.
    EXPECT_DOUBLE_EQ(Variant("1/1/2000 12:00:00 PM").ToDate(), 36526.5);
    EXPECT_DOUBLE_EQ(Variant("2000-01-01").ToDate(), 36526.0);
    // The fraction counts forward from the day even when the day is negative: -1.25 is 29 Dec 1899
    // at 6:00, not 18:00 on the 28th.
    EXPECT_EQ(Variant::FromDate(-1.25).ToDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    VariantError e;
    Variant("13/45/2000").ToDate(&e);
    EXPECT_EQ(e, VariantError::TypeMismatch);
}

TEST(Variant, OtherConversions) {
    VariantError e;
    // 1e300 is beyond the Single range, so ToSingle reports Overflow.
    Variant(1e300).ToSingle(&e);
    EXPECT_EQ(e, VariantError::Overflow);
    EXPECT_FLOAT_EQ(Variant("2.25").ToSingle(&e), 2.25f);
    EXPECT_EQ(S(Variant(std::int16_t(1)).TypeName()), "Integer");
    EXPECT_EQ(S(Variant("x").TypeName()), "String");
}

// The text of a String keeps to Qt's own sharing and null/empty distinction, whatever its
// storage: a counted block, static characters, a text cut at the front, copies and moves.
TEST(Variant, TextsKeepTheirValueThroughCopiesAndMoves) {
    QString cut = QStringLiteral("%1abcdef").arg(1);
    // Removing three characters leaves "bcdef" inside the same storage block.
    cut.remove(0, 3);  // the characters no longer start the block
    struct Case {
        const char* name;
        QString text;
    } cases[] = {
        {"counted", QStringLiteral("%1").arg(12345)},
        {"static", QStringLiteral("static")},
        {"cut at the front", cut},
        {"null", QString()},
        {"empty", QString::fromUtf8("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant v(c.text);
        EXPECT_EQ(v.type(), Variant::Type::String);
        EXPECT_EQ(v.ToString(), c.text);
        EXPECT_EQ(v.ToString().isNull(), c.text.isNull());

        Variant copy(v);
        EXPECT_TRUE(copy == v);
        Variant moved(std::move(copy));
        EXPECT_EQ(moved.ToString(), c.text);
        // The moved-from Variant still holds a String, with null text.
        EXPECT_TRUE(copy.IsString());  // NOLINT(bugprone-use-after-move): the null text
        EXPECT_TRUE(copy.ToString().isNull());

        Variant assigned(1.5);
        assigned = v;
        EXPECT_EQ(assigned.ToString(), c.text);
        assigned = Variant(std::int16_t(7));
        EXPECT_EQ(assigned.ToInteger(), 7);
        assigned = std::move(moved);
        EXPECT_EQ(assigned.ToString(), c.text);
        const Variant& self = assigned;
        // Assigning a Variant to itself keeps its text.
        assigned = self;
        EXPECT_EQ(assigned.ToString(), c.text);
    }
    // Copies share the characters, as QString copies do; changing a copy's text detaches it.
    const Variant a(QStringLiteral("%1").arg(42));
    const Variant b(a);
    // Copies share the same characters, as QString copies do.
    EXPECT_TRUE(a.ToString().isSharedWith(b.ToString()));
    QString changed = b.ToString();
    // Appending detaches `changed`, so neither Variant's text changes.
    changed.append(u'!');
    EXPECT_EQ(a.ToString(), QStringLiteral("42"));
    EXPECT_EQ(b.ToString(), QStringLiteral("42"));
}

}  // namespace
