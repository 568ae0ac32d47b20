#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

class CParamList;

// What a printed column does to its cell text besides showing it.
enum class ColumnRule {
    None,
    Number00,      // through the number format "0.00"; a text that is no number unchanged
    BlankRepeats,  // empty when the cell equals the text this column printed last
};

// How a column prints in its table's report: caption, the caption's width in twips and the
// field's alignment. The field shares the caption's left edge; it is as wide as the caption
// unless fieldWidth says otherwise. No caption: the report leaves the column out.
struct ReportColumnLook {
    const char* caption = nullptr;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    int fieldWidth = 0;
    ColumnRule rule = ColumnRule::None;
    double fieldPoints = 8.25;
};

// One column of a table kind, described once: the table's class names it (its col... constant,
// the record-array column), and the windows, the document file, the copy text and the report
// take from here what they show, store, carry or print of it.
struct TableColumn {
    int column = 0;
    // Over it in the windows, blanks kept (some widen their column); "" where no window heads it.
    QString heading;

    // Its field in the table's document record: the kind ('h' 16-bit integer, 'i' 32-bit
    // integer, 'd' double, 't' text) and the place in the record; kind 0 where the file keeps
    // no field of it.
    char fieldKind = 0;
    int8_t field = -1;
    // The first record version with a field of its own. A stripe colour is 2: a version 1
    // record holds it with the base colour, "BASE/STRIPE", in the base colour's field.
    int16_t sinceVersion = 1;
    // A colour: "(none)" is stored as 0.
    bool colour = false;
    // Written as the row's number in place of the cell (the record's first field of tables
    // whose rows keep no sequence number of their own).
    bool rowNumber = false;

    // Its field on the table's line of a PID file (from 1), and how it is written there: 't' a
    // text, 'n' a number, 'c' a colour, 'r' as it is (PidLine); 0 where the line holds none of it.
    int8_t pidField = 0;
    char pidKind = 0;

    // It travels in the copy text of copied rows (in column order).
    bool copied = false;
    ReportColumnLook report;

    // The document option that hides it in the table's window: hidden while `option` is
    // `value`, or, with shownOnlyAt, while the option is anything else.
    const char* option = nullptr;
    int16_t optionValue = 0;
    bool shownOnlyAt = false;

    // Whether the document's options hide it now.
    bool HiddenBy(CParamList& params) const;
};
