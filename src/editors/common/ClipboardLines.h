#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/Variant.h"

class CTable;
class RecordArray;
class TableGrid;

// The rows a table window copies and pastes: the fields of the memory clipboard's "$CopyData"
// text (CopyDataText), the copied columns of each row in turn.
class ClipboardLines {
public:
    // `copiedColumns` are the gridarray columns a row carries, in their order on the lines.
    ClipboardLines(CTable& table, TableGrid& grid, const QList<int>& copiedColumns);

    // The lines of gridarray rows `rows`.
    QStringList Copy(const QList<int>& rows) const;
    // Every cell of gridarray rows `rows` as it is, row after row (the cells the lines do not
    // carry too).
    QList<Variant> Cells(const QList<int>& rows) const;
    // Where a paste stopped: the refused row left in the table (0: none) and its failing column.
    struct Stop {
        int row = 0;
        int col = 0;
    };
    // Inserts the rows of `buffer` before gridarray row `target` (past the last row: appended),
    // as many as the table holds, each checked against the rows before it. The first refused
    // row stays, the cursor on its failing cell, for the window to open as an edit; the rows
    // after it are not pasted (a refused row holding a text no document can store goes too).
    // `cells`, when given, are the buffer's rows as they were copied (Cells); else an empty text
    // is an empty cell, and a column the window hides stays empty.
    Stop Paste(const QStringList& buffer, int target, const QList<Variant>* cells = nullptr);

private:
    // Whether a document can store the copied cells of gridarray row `row`.
    bool FitsInDocument(const RecordArray& rows, int row) const;
    // The gridarray columns the window does not show now.
    QSet<int> HiddenColumns() const;

    CTable& table_;
    TableGrid& grid_;
    const QList<int>& copiedColumns_;
};
