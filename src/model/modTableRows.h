#pragma once

#include <QStringList>
#include <cstdint>

#include "platform/Expected.h"

class CTable;
class RecordArray;

// Rows that the table windows add to their tables, without the windows.

// Row numbers are 16-bit: a table never holds more rows (the document could not store them).
constexpr int kMaxTableRows = 32767;
// A table at its 16-bit row limit takes no further row: its failure says so, for the caller to
// show in a box with the exclamation icon.
Expected<void> TableHasRoom(const RecordArray& rows);
// Inserts an empty row at row p (1..rows); in the sequence table renumbers the steps from there
// and moves branch targets at or after it (a target that is not a number stays as it is).
// False (nothing inserted) when p is no row; TableHasRoom's failure (nothing inserted) when the
// table already holds kMaxTableRows rows.
Expected<bool> InsertTableRow(CTable& table, int p);
// Appends one row from the texts of an add-new dialog's boxes, in column order (connector and
// wire dialogs), and the table's netlist index in its last column. False (nothing appended)
// without columns; TableHasRoom's failure when the table is full.
Expected<bool> AppendDetailRow(CTable& table, const QStringList& texts);
// a <= b.
bool IsNotGreater(int16_t a, int16_t b);
