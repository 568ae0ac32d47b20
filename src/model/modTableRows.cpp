/*
 * Window-free counterparts of the grid row operations: they edit a CTable's gridarray directly and
 * report a full table as an Expected failure instead of showing a box. A plain false means nothing
 * was done for a reason the caller can test, such as a bad row number. InsertTableRow renumbers
 * sequence steps and shifts branch targets; AppendDetailRow fills a new last row from dialog texts
 * and stamps the netlist index.
 */
#include "model/modTableRows.h"

#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/SequenceCommandType.h"

Expected<void> TableHasRoom(const RecordArray& rows) {
    if (rows.RowCount() < kMaxTableRows) return Success();
    return Failure::Said(QStringLiteral("The table already holds %1 rows, the most it can hold. "
                                        "No row was added.")
                             .arg(kMaxTableRows));
}

bool IsNotGreater(int16_t a, int16_t b) { return a <= b; }

Expected<bool> InsertTableRow(CTable& table, int p) {
    RecordArray& rows = table.gridarray;
    // p must be an existing 1-based row; p = 0 or a row past the last gives false before the room
    // check, so no message comes with it.
    if (p < 1 || p > rows.RowCount()) return false;
    // Past the limit the step numbers of the sequence would wrap and no save could succeed.
    const Expected<void> room = TableHasRoom(rows);
    if (!room) return room.Error();
    if (!rows.InsertRow(p)) return false;
    if (table.TableIndex != CSequenceTable::kTableIndex) return true;

    // Rows from p onward moved down by one, so their steps become their row numbers: inserting at
    // 2 in 5 rows gives steps 2 to 6 on rows 2 to 6.
    for (int r = p; r <= rows.RowCount(); ++r) {
        rows.Set(r, CSequenceTable::colStep, Variant(int16_t(r)));
    }
    const Document* document = table.OwningDocument();
    // MAIN's sequence list decides which commands branch; without a document or MAIN, targets are
    // left unchanged.
    const CSystemSequenceTable* list = document && document->MainNetlist()
                                           ? document->MainNetlist()->SequenceListTable.get()
                                           : nullptr;
    for (int r = 1; r <= rows.RowCount() && list; ++r) {
        VariantError error = VariantError::None;
        const QString command = rows.At(r, CSequenceTable::colCommand).ToString(&error);
        if (list->GetCommandType(command) != SequenceCommandType::kStep) continue;
        const Variant target = rows.At(r, CSequenceTable::colParameter);
        if (!target.IsNumeric() || target.IsEmpty()) continue;
        const int16_t step = target.ToInteger(&error);
        if (error != VariantError::None) continue;  // not a 16-bit step: left as it is
        // Targets at or after p move with their rows: with p = 4, target 4 becomes "5", stored as
        // text, and target 3 stays.
        if (IsNotGreater(int16_t(p), step)) {
            rows.Set(r, CSequenceTable::colParameter, Variant(QString::number(step + 1)));
        }
    }
    return true;
}

Expected<bool> AppendDetailRow(CTable& table, const QStringList& texts) {
    RecordArray& rows = table.gridarray;
    const int columns = rows.ColumnCount();
    const int row = rows.RowCount() + 1;
    // A table without columns gives false before the room check, so no message comes with it.
    if (columns <= 0) return false;
    const Expected<void> room = TableHasRoom(rows);
    if (!room) return room.Error();
    if (!rows.ReDim(row, columns)) return false;
    const int lastColumn = columns - 1;
    // With 10 columns, a plain table fills columns 0 to 6, a wire table 0 to 7 and a connector
    // table 0 to 9. Extra texts are ignored, and cells without a text keep what ReDim gave them.
    int lastFilled = lastColumn - 3;
    if (table.TableIndex == CWireTable::kTableIndex) lastFilled = lastColumn - 2;
    if (table.TableIndex == CConnectorTable::kTableIndex) lastFilled = lastColumn;
    for (int i = 0; i <= lastFilled && i < texts.size(); ++i) {
        rows.Set(row, i, Variant(texts.at(i)));
    }
    if (table.netlist()) {
        // The last column holds the netlist index, even in a connector table whose texts reached
        // it.
        rows.Set(row, lastColumn, Variant(int16_t(table.netlist()->netlistIndex())));
    }
    return true;
}
