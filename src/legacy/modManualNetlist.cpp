/*
 * Appends the lines of a manual netlist file to the code table of the netlist "MANUAL NETLISTS",
 * which is selected or added first and marked as a manual, grid-main netlist. The new rows go
 * after the rows the table already holds, so each imported block stacks below the earlier ones.
 */
#include "legacy/modManualNetlist.h"

#include "document/modTokenizer.h"
#include "legacy/OldArchiveImport.h"
#include "legacy/modMemberLines.h"
#include "legacy/modOldVorn.h"
#include "model/CCodeTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/RowCells.h"
#include "model/modNetlists.h"
#include "platform/MessageReport.h"

namespace {

// Makes "MANUAL NETLISTS" the current netlist, adding it when the document has none.
bool SelectManualNetlist(Document& document, MessageReport& report) {
    QString name = kManualNetlistName;
    if (GetNetlist(document, name)) {
        const Expected<void> selected = SelectNetlist(document, name);
        // A failed selection is reported, and nothing of the file is imported.
        if (!selected) report.Tell(selected.Error());
        return selected.Ok();
    }
    return AddNetlist(document, name);
}

}  // namespace

void ImportManualNetlist(OldArchiveImport& import, const SystemPath& path,
                         const QString& blockName) {
    if (!SelectManualNetlist(import.Into(), import.Told) || !import.Into().CurrentNetlist()) return;
    CNetList& netlist = *import.Into().CurrentNetlist();
    netlist.netlistType = NetlistType::Manual;
    import.ManualNet = 1;
    netlist.FixtureTable->gridMain = true;
    SetImportProgress(import.Into(), 11);

    QStringList lines;
    qint64 count = 0;
    if (!ReadMemberLines(path, lines, &count)) return;
    CCodeTable& table = *netlist.CodeTable;
    // New rows are numbered from before + 1: with 5 rows kept and 3 lines read, they become rows 6
    // to 8.
    const int16_t before = int16_t(table.gridarray.RowCount());
    // The total is capped at 32767 rows; lines past the cap are dropped and reported.
    const int16_t rows = RowsWithinLimit(import.Told, ShownFileName(path), count, before);
    table.ReDimGrid(rows, table.gridColumns);
    FieldArray fields;
    // Sequence numbers restart at 10 for each file rather than continuing from earlier blocks.
    int32_t sequence = 10;
    const QString block = blockName.trimmed();
    for (int n = before + 1, row = 1; n <= rows; ++n, ++row) {
        QString line = lines[row - 1];
        SplitFields(line, fields, false);
        // The block names the rows; the command and up to four parameter words follow.
        RowCells cells;
        cells[CCodeTable::colNetList] = Variant(block);
        cells[CCodeTable::colCommand] = Variant(fields[0]);
        cells[CCodeTable::colParameters] =
            Variant(fields[1] + u' ' + fields[2] + u' ' + fields[3] + u' ' + fields[4]);
        cells[CCodeTable::colSequence] = Variant(sequence);
        cells[CCodeTable::colNetlist] = Variant(int16_t(netlist.netlistIndex()));
        table.AddRow(int16_t(n), cells);
        sequence += 10;
        ShowRecordStatus(import.Into(), QStringLiteral("Manual Netlist"), row);
    }
}
