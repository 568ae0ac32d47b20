#pragma once

#include <QString>
#include <cstdint>

#include "editors/common/IDetailForm.h"
#include "model/modTableRows.h"
#include "platform/KeyDecision.h"
#include "platform/widgets/GridDecision.h"

class CTable;
class ITableForm;

// What every table window does to its grid that does not depend on the table.

// Key filter of a grid cell: column `col`'s definition, with the cell text without its selected
// part. A column without a definition lets the key pass as it is.
KeyDecision GridKeyPress(ITableForm& form, int col, const QString& textWithoutSelection,
                         int16_t key);
// The same for text box txtData(index) of an add-new dialog (column `index`).
KeyDecision DetailKeyPress(IDetailForm& form, int16_t index, int16_t key);
// A table at its row limit takes no further row: shows the box that says so and answers true.
bool RefuseFullTable(const RecordArray& rows);
// Inserts an empty row above the grid's current row (the Ins command, InsertTableRow) and
// opens it for editing. Sets InsertMode, marks the document modified. False (nothing
// inserted) without a grid or a current row, and, after a message, when the table already
// holds kMaxTableRows rows.
bool InsertGridRow(ITableForm& form);
// Appends one row to the dialog's table from its text boxes (connector and wire dialogs).
// False (nothing appended) without a table, and, after a message, when the table is full.
bool SaveDetailToGrid(IDetailForm& form);
// The add-new dialog of `table` (connectors, wires) for Name: proposes it in the first box,
// shows the dialog modally and, on OK, appends the dialog's row (SaveDetailToGrid) and lets the
// table add what goes with it (DetailSaved). The dialog is unloaded afterwards. Cancelled also
// without a dialog, and when the table is full.
DetailResult ShowDetail(CTable& table, const QString& Name);
// OK/Cancel box with the prompt: OK lets the delete proceed, any other answer cancels it.
GridDecision ConfirmDelete(const QString& prompt);
// While an inserted row is open, keeps it in view.
void KeepInsertRowInView(ITableForm& form);
