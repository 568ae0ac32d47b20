/*
 * Holds the pieces of the PID text format that the import and export share. Lines are sorted by
 * their first byte, header lines are matched against a table of accepted spellings, and each
 * section gets the one spelling the export writes. Data lines are cut into at most 31 byte spans,
 * and field texts convert into whole, real and Boolean values. PidLine gathers an export line
 * through chained calls, each noting its kind and whether it is blank, then ToString decides which
 * empty texts need placeholders and builds the line in one buffer.
 */
#include "document/modPidFormat.h"

#include <algorithm>
#include <array>
#include <utility>

#include "document/DocumentCells.h"
#include "document/modTokenizer.h"

namespace {

// One accepted spelling and the section it names; several spellings share a section, e.g.
// "[circuit]", "[wires]" and "[wire]" all give Wires.
struct HeaderForm {
    QStringView text;
    PidSection section;
};

// Every accepted form, in the order of the section table; the first form of a kind is not
// always the one the export writes (see PidHeaderText).
constexpr std::array<HeaderForm, 41> kHeaderForms = {{
    {u"[netlist]", PidSection::Netlist},
    {u"[netlists]", PidSection::Netlist},
    {u"[header]", PidSection::Header},
    {u"[headers]", PidSection::Header},
    {u"[properties]", PidSection::Properties},
    {u"[property]", PidSection::Properties},
    {u"[color]", PidSection::WireColor},
    {u"[wirecolor]", PidSection::WireColor},
    {u"[wirecolors]", PidSection::WireColor},
    {u"[circuit]", PidSection::Wires},
    {u"[wires]", PidSection::Wires},
    {u"[wire]", PidSection::Wires},
    {u"[endpoint]", PidSection::Pins},
    {u"[pins]", PidSection::Pins},
    {u"[pin]", PidSection::Pins},
    {u"[splice]", PidSection::Splices},
    {u"[splices]", PidSection::Splices},
    {u"[device]", PidSection::Components},
    {u"[components]", PidSection::Components},
    {u"[component]", PidSection::Components},
    {u"[reverse]", PidSection::Reversible},
    {u"[reversible]", PidSection::Reversible},
    {u"[reversibles]", PidSection::Reversible},
    {u"[group]", PidSection::Groups},
    {u"[groups]", PidSection::Groups},
    {u"[block]", PidSection::Connectors},
    {u"[connectors]", PidSection::Connectors},
    {u"[connector]", PidSection::Connectors},
    {u"[fixture]", PidSection::Fixture},
    {u"[fixtures]", PidSection::Fixture},
    {u"[sequence]", PidSection::Sequence},
    {u"[sequences]", PidSection::Sequence},
    {u"[messages]", PidSection::Messages},
    {u"[message]", PidSection::Messages},
    {u"[testparameters]", PidSection::TestParameters},
    {u"[testparameter]", PidSection::TestParameters},
    {u"[switches]", PidSection::Switches},
    {u"[switch]", PidSection::Switches},
    {u"[nets]", PidSection::Nets},
    {u"[net]", PidSection::Nets},
    {u"[end]", PidSection::End},
}};

// Blank and tab are the only separators; IsSeparatorByte applies the same rule to raw bytes for
// FindPidFields.
bool IsSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

bool IsSeparatorByte(unsigned char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Only the first byte decides, so an empty line is a data line, and so is "  [wires]".
PidLineKind PidLineKindOf(QByteArrayView line) {
    if (line.startsWith('[')) return PidLineKind::Header;
    if (line.startsWith(';')) return PidLineKind::Comment;
    return PidLineKind::Data;
}

PidSection PidSectionOf(QStringView line) {
    if (!line.startsWith(QLatin1Char('['))) return PidSection::Unrecognised;
    // A file of thousands of netlists has thousands of headers: a plain ASCII one is compared
    // as it stands (the forms are lower case ASCII), any other lowered first.
    const bool ascii =
        std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; });
    // The lowered copy is built only for a line with a non-ASCII character; an ASCII line is
    // compared in place without allocating.
    const QString lower = ascii ? QString() : line.toString().toLower();
    // Shifts only A to Z, e.g. 'W' (0x57) becomes 'w' (0x77); any other character is compared
    // unchanged.
    const auto lowerAscii = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
    };
    for (const HeaderForm& form : kHeaderForms) {
        if (!ascii) {
            if (lower == form.text) return form.section;
            continue;
        }
        // The length check keeps a prefix from matching: "[wire]" is never taken as "[wires]".
        if (line.size() != form.text.size()) continue;
        if (std::equal(line.begin(), line.end(), form.text.begin(),
                       [&](QChar a, QChar b) { return lowerAscii(a) == b.unicode(); })) {
            return form.section;
        }
    }
    return PidSection::Unrecognised;
}

// The one spelling written per section, which need not be the first in kHeaderForms:
// TestParameters writes "[testparameter]", its second accepted form.
QString PidHeaderText(PidSection section) {
    switch (section) {
        case PidSection::Netlist:
            return QStringLiteral("[netlist]");
        case PidSection::Header:
            return QStringLiteral("[header]");
        case PidSection::Properties:
            return QStringLiteral("[properties]");
        case PidSection::WireColor:
            return QStringLiteral("[wirecolor]");
        case PidSection::Wires:
            return QStringLiteral("[wires]");
        case PidSection::Pins:
            return QStringLiteral("[pins]");
        case PidSection::Splices:
            return QStringLiteral("[splices]");
        case PidSection::Components:
            return QStringLiteral("[components]");
        case PidSection::Reversible:
            return QStringLiteral("[reversible]");
        case PidSection::Groups:
            return QStringLiteral("[groups]");
        case PidSection::Connectors:
            return QStringLiteral("[connectors]");
        case PidSection::Fixture:
            return QStringLiteral("[fixture]");
        case PidSection::Sequence:
            return QStringLiteral("[sequence]");
        case PidSection::Messages:
            return QStringLiteral("[messages]");
        case PidSection::TestParameters:
            return QStringLiteral("[testparameter]");
        case PidSection::Switches:
            return QStringLiteral("[switches]");
        case PidSection::Nets:
            return QStringLiteral("[nets]");
        case PidSection::End:
            return QStringLiteral("[end]");
        case PidSection::Unrecognised:
            break;
    }
    return QString();
}

QStringList SplitPidLines(const QString& text) { return SplitTextLines(text); }

// Resets count first, so a PidFieldSpans can be reused across lines. Example: "  A1\tB 7" gives
// the spans {2,2}, {5,1} and {7,1}, as start and length.
bool FindPidFields(QByteArrayView line, PidFieldSpans& fields) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const qsizetype n = line.size();
    fields.count = 0;
    qsizetype i = 0;
    while (i < n) {
        while (i < n && IsSeparatorByte(bytes[i])) ++i;
        if (i >= n) break;
        const qsizetype start = i;
        while (i < n && !IsSeparatorByte(bytes[i])) ++i;
        // A 32nd field makes the answer false, with the first 31 spans already stored.
        if (fields.count == kMaxPidFields) return false;
        fields.field[std::size_t(fields.count++)] = {start, i - start};
    }
    return true;
}

bool PidWholeNumber(const QString& text, int16_t& value) { return WholeNumber(text, value); }

// value is written only when the parse succeeds; on any error it keeps what it held.
bool PidReal(const QString& text, double& value) {
    VariantError error = VariantError::None;
    const double number = Variant::ParseNumber(text, &error);
    if (error != VariantError::None) return false;
    value = number;
    return true;
}

// The words are tried first, then a number: "0.0" gives false, "-2" gives true, "yes" fails.
bool PidBoolean(const QString& text, bool& value) {
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    double number = 0;
    if (!PidReal(text, number)) return false;
    value = number != 0.0;
    return true;
}

// --- PidLine ---

QString PidLine::CellText(const Variant& cell) { return DocumentCells::CellText(cell); }

// An empty text counts as blank, since the loop never runs.
bool PidLine::IsBlank(const QString& text) {
    for (QChar c : text) {
        if (!IsSeparator(c)) return false;
    }
    return true;
}

PidLine& PidLine::Text(const Variant& cell) { return TextOr(cell, QStringLiteral("-")); }

PidLine& PidLine::TextOr(const Variant& cell, const QString& placeholder) {
    return Add(Kind::Text, CellText(cell), placeholder);
}

// A blank number cell is written as "0", so it keeps its field on the line.
PidLine& PidLine::Number(const Variant& cell) {
    QString text = CellText(cell);
    if (IsBlank(text)) text = QStringLiteral("0");
    return Add(Kind::Number, std::move(text));
}

PidLine& PidLine::Colour(const Variant& cell) {
    QString text = CellText(cell);
    if (IsBlank(text) || text == QLatin1String("(none)")) text = QStringLiteral("---");
    return Add(Kind::Colour, std::move(text));
}

PidLine& PidLine::Raw(const QString& text) { return Add(Kind::Raw, text); }

PidLine& PidLine::Fixed(const QString& text) { return Add(Kind::Fixed, text); }

// Blankness is worked out once here, so ToString does not scan the texts again.
PidLine& PidLine::Add(Kind kind, QString text, const QString& placeholder) {
    const bool blank = IsBlank(text);
    items_.push_back({kind, blank, std::move(text), placeholder});
    return *this;
}

QString PidLine::ToString() const {
    // An empty text needs its placeholder only when something not blank follows it: a value
    // that is no empty text, as an empty text's placeholder itself needs one after it.
    const auto placed = [](const Item& item) { return item.kind == Kind::Text && item.blank; };
    // A placed item is always blank, so this finds the last non-blank item of any kind; a
    // placeholder never counts as a follower. Example: Text(""), Text(""), Number(5) gives
    // followedBelow 2, so the line is "- - 5". With no non-blank item it stays 0 and no
    // placeholder is shown.
    std::size_t followedBelow = 0;  // the items before this one are followed
    for (std::size_t k = items_.size(); k-- > 0;) {
        if (!placed(items_[k]) && !items_[k].blank) {
            followedBelow = k;
            break;
        }
    }
    const auto shown = [&](std::size_t k) -> const QString& {
        static const QString kNothing;
        const Item& item = items_[k];
        if (!placed(item)) return item.text;
        // An empty text after the last non-blank item shows nothing: Text("A"), Text("") gives "A
        // " with its separator kept.
        return k < followedBelow ? item.placeholder : kNothing;
    };
    // Its length first, so that the line is written into one buffer of its size.
    qsizetype size = items_.empty() ? 0 : qsizetype(items_.size()) - 1;
    for (std::size_t k = 0; k < items_.size(); ++k) size += shown(k).size();
    // Empty only when there are no items or a single item shows nothing; several empty items still
    // give their blanks.
    if (size == 0) return QString();
    QString line(size, Qt::Uninitialized);
    QChar* out = line.data();
    for (std::size_t k = 0; k < items_.size(); ++k) {
        // The separator goes before every item but the first, even when that item shows nothing,
        // so the fields keep their positions.
        if (k > 0) *out++ = QLatin1Char(' ');
        const QString& text = shown(k);
        out = std::copy(text.cbegin(), text.cend(), out);
    }
    return line;
}
