/*
 * Checks the PID format helpers one at a time: which section a header line names, how a line is
 * classed, the header text the writer uses, how text splits into lines and lines into fields, and
 * how whole numbers, reals and booleans are parsed. It also checks how a PidLine writes its
 * values, including the placeholder each empty value gets. The helpers take no shared state, so
 * each test stands alone. Header names are matched without regard to case. Each parsed value must
 * be checked only when the parse reports success.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "document/modPidFormat.h"

namespace {

// Pairs a header line, in lower case, with the section it should name.
struct HeaderCase {
    const char* line;
    PidSection section;
};

// Each accepted spelling of a header names the same section in lower case, upper case and with
// only its first letter capitalised.
TEST(PidFormat, EveryAcceptedHeaderFormAndItsCapitals) {
    const HeaderCase cases[] = {
        {"[netlist]", PidSection::Netlist},
        {"[netlists]", PidSection::Netlist},
        {"[header]", PidSection::Header},
        {"[headers]", PidSection::Header},
        {"[properties]", PidSection::Properties},
        {"[property]", PidSection::Properties},
        {"[color]", PidSection::WireColor},
        {"[wirecolor]", PidSection::WireColor},
        {"[wirecolors]", PidSection::WireColor},
        {"[circuit]", PidSection::Wires},
        {"[wires]", PidSection::Wires},
        {"[wire]", PidSection::Wires},
        {"[endpoint]", PidSection::Pins},
        {"[pins]", PidSection::Pins},
        {"[pin]", PidSection::Pins},
        {"[splice]", PidSection::Splices},
        {"[splices]", PidSection::Splices},
        {"[device]", PidSection::Components},
        {"[components]", PidSection::Components},
        {"[component]", PidSection::Components},
        {"[reverse]", PidSection::Reversible},
        {"[reversible]", PidSection::Reversible},
        {"[reversibles]", PidSection::Reversible},
        {"[group]", PidSection::Groups},
        {"[groups]", PidSection::Groups},
        {"[block]", PidSection::Connectors},
        {"[connectors]", PidSection::Connectors},
        {"[connector]", PidSection::Connectors},
        {"[fixture]", PidSection::Fixture},
        {"[fixtures]", PidSection::Fixture},
        {"[sequence]", PidSection::Sequence},
        {"[sequences]", PidSection::Sequence},
        {"[messages]", PidSection::Messages},
        {"[message]", PidSection::Messages},
        {"[testparameters]", PidSection::TestParameters},
        {"[testparameter]", PidSection::TestParameters},
        {"[switches]", PidSection::Switches},
        {"[switch]", PidSection::Switches},
        {"[nets]", PidSection::Nets},
        {"[net]", PidSection::Nets},
        {"[end]", PidSection::End},
    };
    for (const HeaderCase& c : cases) {
        const QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(PidSectionOf(line), c.section) << c.line;
        EXPECT_EQ(PidSectionOf(line.toUpper()), c.section) << c.line;
        QString initial = line;
        // Index 1 is the first letter after the bracket, so "[wires]" becomes "[Wires]".
        initial[1] = initial[1].toUpper();
        EXPECT_EQ(PidSectionOf(initial), c.section) << c.line;
        // The line kind is decided from the raw bytes, before any conversion to QString.
        EXPECT_EQ(PidLineKindOf(QByteArrayView(c.line)), PidLineKind::Header);
    }
}

TEST(PidFormat, HeaderWithBlanksOrUnknownNameIsUnrecognised) {
    // A header matches only exactly: a blank anywhere inside or after the brackets, an unknown
    // name or empty brackets all give Unrecognised.
    for (const char* line : {"[wires] ", "[ wires]", "[wires ]", "[wire s]", "[wiring]", "[]"}) {
        EXPECT_EQ(PidSectionOf(QString::fromLatin1(line)), PidSection::Unrecognised) << line;
    }
    // A blank before the bracket makes it a data line.
    EXPECT_EQ(PidLineKindOf(" [wires]"), PidLineKind::Data);
    // Only the first byte decides the kind: ';' makes a comment, and a tab before the ';' makes
    // the line data. An empty view is data too.
    EXPECT_EQ(PidLineKindOf(";[wires]"), PidLineKind::Comment);
    EXPECT_EQ(PidLineKindOf(QByteArrayView()), PidLineKind::Data);
    EXPECT_EQ(PidLineKindOf("\t;x"), PidLineKind::Data);
}

TEST(PidFormat, WrittenHeadersAreAccepted) {
    const PidSection all[] = {
        PidSection::Netlist,   PidSection::Header,     PidSection::Properties,
        PidSection::WireColor, PidSection::Wires,      PidSection::Pins,
        PidSection::Splices,   PidSection::Components, PidSection::Reversible,
        PidSection::Groups,    PidSection::Connectors, PidSection::Fixture,
        PidSection::Sequence,  PidSection::Messages,   PidSection::TestParameters,
        PidSection::Switches,  PidSection::Nets,       PidSection::End,
    };
    // Every section the writer can name reads back as that same section.
    for (PidSection s : all) EXPECT_EQ(PidSectionOf(PidHeaderText(s)), s);
    // Where a section has several spellings, the writer uses these particular ones, for example
    // "[wirecolor]" rather than "[color]".
    EXPECT_EQ(PidHeaderText(PidSection::WireColor), QStringLiteral("[wirecolor]"));
    EXPECT_EQ(PidHeaderText(PidSection::TestParameters), QStringLiteral("[testparameter]"));
    EXPECT_EQ(PidHeaderText(PidSection::Reversible), QStringLiteral("[reversible]"));
    // Unrecognised has no header to write, so its text is empty.
    EXPECT_EQ(PidHeaderText(PidSection::Unrecognised), QString());
}

TEST(PidFormat, LinesEndAtCrLfLfOrCr) {
    // A line can end with CR LF, LF alone or CR alone, and the three may be mixed in one text.
    EXPECT_EQ(SplitPidLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    // A final line end adds no empty line after it. An empty text gives no lines, while a lone CR
    // LF gives one empty line.
    EXPECT_EQ(SplitPidLines(QStringLiteral("a\r\n")), QStringList{"a"});
    EXPECT_EQ(SplitPidLines(QString()), QStringList());
    EXPECT_EQ(SplitPidLines(QStringLiteral("\r\n")), QStringList{QString()});
    EXPECT_EQ(SplitPidLines(QStringLiteral("a\r\n\r\nb")), (QStringList{"a", "", "b"}));
    // LF followed by CR counts as two line ends with an empty line between them, unlike CR LF,
    // which counts as one.
    EXPECT_EQ(SplitPidLines(QStringLiteral("a\n\rb")), (QStringList{"a", "", "b"}));
}

// The fields of a line as the reader finds them; `fits` false past 31.
QStringList Fields(QByteArrayView line, bool& fits) {
    // Each span holds a start and a length into `line`, so the fields are cut from the caller's
    // bytes rather than copied by the finder.
    PidFieldSpans spans;
    fits = FindPidFields(line, spans);
    QStringList fields;
    for (int k = 0; k < spans.count; ++k) {
        const TextSpan& field = spans.field[std::size_t(k)];
        // The bytes are read as Latin-1, so byte 0xA0 becomes U+00A0 in the expected field.
        fields.append(QString::fromLatin1(line.sliced(field.start, field.length)));
    }
    return fields;
}

TEST(PidFormat, FieldsSplitAtRunsOfBlanksAndTabs) {
    const struct {
        QByteArrayView line;
        QStringList fields;
    } cases[] = {
        {"W1  \tRED BLU", {"W1", "RED", "BLU"}},
        {"W1 RED BLU", {"W1", "RED", "BLU"}},
        {"\t  a\t ", {"a"}},
        {QByteArrayView(), {}},
        {" \t ", {}},
        // Only blank and tab part fields: other control bytes and high bytes belong to one.
        {"a\rb\xA0"
         "c d",
         {"a\rb\u00A0c", "d"}},
    };
    for (const auto& c : cases) {
        bool fits = false;
        EXPECT_EQ(Fields(c.line, fits), c.fields) << c.line.toByteArray().toStdString();
        EXPECT_TRUE(fits);
    }
}

// Thirty-one fields fit. A 32nd field is dropped and `fits` turns false, whether the fields are
// joined by blanks or by tabs.
TEST(PidFormat, AtMost31Fields) {
    QStringList words;
    for (int i = 1; i <= 31; ++i) words << QString::number(i);
    bool fits = false;
    EXPECT_EQ(Fields(words.join(u' ').toLatin1(), fits).size(), 31);
    EXPECT_TRUE(fits);
    words << QStringLiteral("32");
    EXPECT_EQ(Fields(words.join(u'\t').toLatin1(), fits), words.mid(0, 31));
    EXPECT_FALSE(fits);
}

// Halves round to the even neighbour, for example 2.5 to 2, 3.5 to 4 and -2.5 to -2. The int16
// range is checked after rounding: 32767.5 rounds to the even 32768, which is past 32767, so it is
// rejected. Exponents are accepted; commas and trailing letters are not.
TEST(PidFormat, WholeNumbersRoundHalfToEven) {
    struct Case {
        const char* text;
        bool ok;
        int16_t value;
    };
    const Case cases[] = {
        {"7", true, 7},         {"-7", true, -7},         {"2.5", true, 2},
        {"3.5", true, 4},       {"-2.5", true, -2},       {"0.5", true, 0},
        {"1.5", true, 2},       {"2.6", true, 3},         {"1e2", true, 100},
        {"32767", true, 32767}, {"-32768", true, -32768}, {"32768", false, 0},
        {"32767.5", false, 0},  {"-32769", false, 0},     {"", false, 0},
        {"abc", false, 0},      {"12abc", false, 0},      {"1,5", false, 0},
        {"-", false, 0},        {"---", false, 0},
    };
    for (const Case& c : cases) {
        // The value starts as -999 and is compared only on success, because a failed parse makes
        // no promise about it.
        int16_t value = -999;
        EXPECT_EQ(PidWholeNumber(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// The C locale means '.' is the decimal point, so "2,25" fails, and an exponent in either case is
// accepted.
TEST(PidFormat, RealsAndBooleansInTheCLocale) {
    double real = 0;
    EXPECT_TRUE(PidReal(QStringLiteral("2.25"), real));
    EXPECT_DOUBLE_EQ(real, 2.25);
    EXPECT_TRUE(PidReal(QStringLiteral("-1E-3"), real));
    EXPECT_DOUBLE_EQ(real, -0.001);
    EXPECT_FALSE(PidReal(QStringLiteral("2,25"), real));
    EXPECT_FALSE(PidReal(QString(), real));

    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    // A boolean is True or False in any case, or a number where zero means false and any other
    // value true, so "-1" and "2" are true and "0.0" is false.
    const Case cases[] = {{"True", true, true}, {"true", true, true},  {"FALSE", true, false},
                          {"0", true, false},   {"-1", true, true},    {"2", true, true},
                          {"0.0", true, false}, {"yes", false, false}, {"", false, false}};
    for (const Case& c : cases) {
        // The value starts as the opposite of the expected one, so a parse that never writes it is
        // caught.
        bool value = !c.value;
        EXPECT_EQ(PidBoolean(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(PidFormat, LinePlaceholdersKeepEveryFieldInItsPlace) {
    // An empty text followed by something gets "-"; at the end of the line it stays empty.
    EXPECT_EQ(PidLine().Text(Variant()).Text(Variant("P1")).Text(Variant("W1")).ToString(),
              QStringLiteral("- P1 W1"));
    EXPECT_EQ(PidLine().Text(Variant("C1")).Text(Variant("P1")).Text(Variant()).ToString(),
              QStringLiteral("C1 P1 "));
    EXPECT_EQ(PidLine().Text(Variant("C1")).Text(Variant("  ")).Text(Variant("W")).ToString(),
              QStringLiteral("C1 - W"));
    // Numbers: "0"; colours: "---" for empty and "(none)" exactly.
    EXPECT_EQ(PidLine().Number(Variant()).Text(Variant()).ToString(), QStringLiteral("0 "));
    // Only an empty colour and the exact, case-sensitive "(none)" become "---". " RED" keeps its
    // leading blank, which gives two blanks before RED.
    EXPECT_EQ(PidLine()
                  .Colour(Variant("(none)"))
                  .Colour(Variant())
                  .Colour(Variant("(NONE)"))
                  .Colour(Variant(" RED"))
                  .ToString(),
              QStringLiteral("--- --- (NONE)  RED"));
    // TextOr puts its own placeholder, here "0", where Text would put "-".
    EXPECT_EQ(PidLine().TextOr(Variant(), QStringLiteral("0")).Text(Variant("BLK")).ToString(),
              QStringLiteral("0 BLK"));
    // Raw values are written as they are, even when empty, so two empty raws and "x" give "  x".
    EXPECT_EQ(PidLine().Raw(QString()).Raw(QString()).Fixed(QStringLiteral("x")).ToString(),
              QStringLiteral("  x"));
}

// Integers of either width are written plainly, doubles and floats in their shortest form, and
// booleans as True or False; an empty or null value is written as empty text.
TEST(PidFormat, CellsInTheCLocale) {
    EXPECT_EQ(PidLine::CellText(Variant(int16_t(5))), QStringLiteral("5"));
    EXPECT_EQ(PidLine::CellText(Variant(int32_t(-70000))), QStringLiteral("-70000"));
    EXPECT_EQ(PidLine::CellText(Variant(0.1)), QStringLiteral("0.1"));
    EXPECT_EQ(PidLine::CellText(Variant(2.0)), QStringLiteral("2"));
    EXPECT_EQ(PidLine::CellText(Variant(1.5f)), QStringLiteral("1.5"));
    EXPECT_EQ(PidLine::CellText(Variant(true)), QStringLiteral("True"));
    EXPECT_EQ(PidLine::CellText(Variant(false)), QStringLiteral("False"));
    EXPECT_EQ(PidLine::CellText(Variant()), QString());
    EXPECT_EQ(PidLine::CellText(Variant::Null()), QString());
}

// A line's values joined by single blanks, each empty value written as its kind says: an empty
// text only when something not blank follows it, however many empty texts stand between.
TEST(PidFormat, PidLineWritesEachEmptyValueAsItsKindSays) {
    const Variant none;
    // A text holding only blanks and tabs counts as empty, just as `none` does.
    const Variant blank(QStringLiteral(" \t"));
    // A value that writes only blanks does not count as something following. Text(none).Raw(" ")
    // gives "" + " " + " ", and a placeholder of " " at the line's end is left out, so two empty
    // texts give a single blank.
    const struct {
        const char* name;
        PidLine line;
        const char* text;
    } cases[] = {
        {"no values", PidLine(), ""},
        {"texts", PidLine().Text(Variant("W1")).Text(Variant("RED")), "W1 RED"},
        {"an empty text last", PidLine().Text(Variant("W1")).Text(none), "W1 "},
        {"empty texts last", PidLine().Text(Variant("W1")).Text(none).Text(blank), "W1  "},
        {"empty texts before a number", PidLine().Text(none).Text(blank).Number(none), "- - 0"},
        {"empty texts before a colour", PidLine().Text(none).Colour(Variant("(none)")), "- ---"},
        {"an empty text before a blank raw value", PidLine().Text(none).Raw(QStringLiteral(" ")),
         "  "},
        {"an empty text before an empty text's own placeholder",
         PidLine().Text(none).TextOr(none, QStringLiteral("*")).Fixed(QStringLiteral("x")),
         "- * x"},
        {"a blank placeholder follows nothing",
         PidLine().Text(none).TextOr(none, QStringLiteral(" ")), " "},
        {"only empty values", PidLine().Text(none).Text(none), " "},
        {"a blank raw value in the middle",
         PidLine().Number(Variant(int16_t(3))).Raw(QString()).Text(Variant("A")), "3  A"},
    };
    for (const auto& c : cases) {
        // Comparing as std::string makes gtest print both texts in full when a case fails.
        EXPECT_EQ(c.line.ToString().toStdString(), c.text) << c.name;
    }
}

}  // namespace
