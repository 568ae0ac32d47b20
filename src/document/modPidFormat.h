#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

#include "document/modTokenizer.h"
#include "platform/Variant.h"

// The sectioned PID text format shared by the import and the export: line kinds, section
// headers with every accepted form, field splitting, the value conversions of the import and
// the line layout of the export. Numbers are read and written in the C locale.

// The section kinds, in the order the import looks them up.
enum class PidSection {
    Unrecognised,
    Netlist,
    Header,
    Properties,
    WireColor,
    Wires,
    Pins,
    Splices,
    Components,
    Reversible,
    Groups,
    Connectors,
    Fixture,
    Sequence,
    Messages,
    TestParameters,
    Switches,
    Nets,
    End,
};

enum class PidLineKind { Header, Comment, Data };

// A data line holds at most this many fields.
constexpr int kMaxPidFields = 31;

// Decided by the first byte of the line as the file holds it: "[" header, ";" comment, else
// data (an empty line and a line that starts with a blank are data lines).
PidLineKind PidLineKindOf(QByteArrayView line);

// The section a header line names: the whole line, lower-cased, must equal one of the
// accepted forms exactly (no blanks around or inside the brackets).
PidSection PidSectionOf(QStringView line);

// The form the export writes ("[wires]", "[testparameter]", ...); "" for Unrecognised.
QString PidHeaderText(PidSection section);

// The lines of a file's text; a line ends at CR LF, LF or CR. A final line end adds no empty
// line, so an empty text has no lines.
QStringList SplitPidLines(const QString& text);

// Where the fields of a data line of the file's bytes lie: maximal runs of bytes other than
// blank and tab, the first 31 at most. Answers false when the line has more. A reader makes
// texts only of the fields it uses.
struct PidFieldSpans {
    std::array<TextSpan, kMaxPidFields> field;
    int count = 0;
};
bool FindPidFields(QByteArrayView line, PidFieldSpans& fields);

// Field conversions of the import. Each answers false for an empty text, a text that is no
// number, or a value out of range.
// Whole number: a 16-bit integer; a fraction goes to the nearest, a half to the even one.
bool PidWholeNumber(const QString& text, int16_t& value);
// Real number.
bool PidReal(const QString& text, double& value);
// Boolean: "True" or "False" in any case, or a number (0 false, anything else true).
bool PidBoolean(const QString& text, bool& value);

// One line of the export: values joined by single blanks. Each value has a kind that says how
// an empty cell is written, so that the import reads every line back in its own layout:
// - Text: "-" when empty and a later value of the line is not empty (an empty text at the end
//   of a line simply stays empty);
// - Number: "0" when empty;
// - Colour: "---" when empty or "(none)";
// - Raw: written as it is (texts taken from the rest of the line by the import);
// - Fixed: a fixed text of the layout.
class PidLine {
public:
    PidLine& Text(const Variant& cell);
    PidLine& Number(const Variant& cell);
    PidLine& Colour(const Variant& cell);
    PidLine& Raw(const QString& text);
    PidLine& Fixed(const QString& text);
    // A text written with `placeholder` (instead of "-") when it is empty and followed.
    PidLine& TextOr(const Variant& cell, const QString& placeholder);

    QString ToString() const;

    // The text of a cell as the export writes it: the same text form as the document file's
    // text fields (DocumentCells::CellText).
    static QString CellText(const Variant& cell);
    // Blank-and-tab-only texts count as empty.
    static bool IsBlank(const QString& text);

private:
    enum class Kind { Text, Number, Colour, Raw, Fixed };
    struct Item {
        Kind kind;
        bool blank;  // IsBlank(text)
        QString text;
        QString placeholder;
    };
    PidLine& Add(Kind kind, QString text, const QString& placeholder = QString());
    std::vector<Item> items_;
};
