#pragma once

#include <QStringList>
#include <cstdint>

class CTable;
class MessageReport;
class RecordArray;

// Rows that the table windows add to their tables, without the windows.

// Row numbers are 16-bit: a table never holds more rows (the document could not store them).
constexpr int kMaxTableRows = 32767;
// A table at its 16-bit row limit takes no further row: answers true and tells the box that
// says so into `report`, for the caller to show.
bool TableIsFull(const RecordArray& rows, MessageReport& report);
// Inserts an empty row at row p (1..rows); in the sequence table renumbers the steps from there
// and moves branch targets at or after it (a target that is not a number stays as it is).
// False (nothing inserted) when p is no row, and, with the message told into `report`, when
// the table already holds kMaxTableRows rows.
bool InsertTableRow(CTable& table, int p, MessageReport& report);
// Appends one row from the texts of an add-new dialog's boxes, in column order (connector and
// wire dialogs), and the table's netlist index in its last column. False (nothing appended)
// without columns, and, with the message told into `report`, when the table is full.
bool AppendDetailRow(CTable& table, const QStringList& texts, MessageReport& report);
// a <= b.
bool IsNotGreater(int16_t a, int16_t b);
