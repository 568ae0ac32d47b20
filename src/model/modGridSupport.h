#pragma once

#include <QString>
#include <cstdint>

#include "platform/KeyDecision.h"

class IDetailForm;
class RecordArray;
class ITableForm;

// What every table window does to its grid that does not depend on the table.

// Key filter of a grid cell: column `col`'s definition, with the cell text without its selected
// part. A column without a definition lets the key pass as it is.
KeyDecision GridKeyPress(ITableForm& form, int col, const QString& textWithoutSelection,
                         int16_t key);
// The same for text box txtData(index) of an add-new dialog (column `index`).
KeyDecision DetailKeyPress(IDetailForm& form, int16_t index, int16_t key);
// Inserts an empty row above the grid's current row (the Ins command); in the sequence table
// renumbers the steps from there and moves branch targets at or after it (a target that is
// not a number stays as it is). Sets InsertMode, marks the document modified. False (nothing
// inserted) without a grid or a current row, and, after a message, when the table already
// holds kMaxTableRows rows.
bool InsertGridRow(ITableForm& form);
// Appends one row to the dialog's table from its text boxes (connector and wire dialogs).
// False (nothing appended) without a table, and, after a message, when the table is full.
bool SaveDetailToGrid(IDetailForm& form);
// Row numbers are 16-bit: a table never holds more rows (the document could not store them).
constexpr int kMaxTableRows = 32767;
// A table at its 16-bit row limit takes no further row: says so and answers true.
bool TableIsFull(const RecordArray& rows);
// OK/Cancel box with the prompt; anything but OK sets Cancel to 1.
void ConfirmDelete(ITableForm* form, const QString& prompt, int16_t& Cancel);
// While an inserted row is open, keeps it in view.
void KeepInsertRowInView(ITableForm& form);
// a <= b.
bool IsNotGreater(int16_t a, int16_t b);
