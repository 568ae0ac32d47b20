/*
 * Passes the reports of a table's record array on to the table's document. Outside a Trial each
 * report goes through at once. While a Trial is open they are gathered and told once, when the
 * outermost trial ends.
 */
#include "model/TableChangeReport.h"

#include "model/CTable.h"
#include "model/Document.h"

void TableChangeReport::Changed(bool rows) const {
    if (Document* document = table_.OwningDocument()) document->TableChanged(rows);
}

TableChangeReport::Trial::Trial(TableChangeReport& report) : report_(report) { ++report_.trials_; }

TableChangeReport::Trial::~Trial() {
    TableChangeReport& r = report_;
    // Only the outermost trial reports. Its state is cleared before the document is told.
    if (--r.trials_ > 0) return;
    const bool rows = r.rowsChanged_ || r.blockCount_ > 0;
    const bool cells = r.cellsChanged_;
    r.rowsChanged_ = r.cellsChanged_ = false;
    r.blockRow_ = r.blockCount_ = 0;
    if (rows || cells) r.Changed(rows);
}

void TableChangeReport::RowsInserted(int row, int count) {
    if (trials_ == 0) return Changed(true);
    // Only an insertion made with nothing else gathered becomes the block. For example, inserting
    // 3 rows at 10 and then removing 3 rows at 10 leaves blockCount_ at 0, and the trial ends
    // without a report.
    if (!rowsChanged_ && !cellsChanged_ && blockCount_ == 0) {
        blockRow_ = row;
        blockCount_ = count;
    } else {
        rowsChanged_ = true;
    }
}

void TableChangeReport::RowsRemoved(int row, int count) {
    if (trials_ == 0) return Changed(true);
    // Rows of the block itself going leave the rest of the block where it was.
    if (blockCount_ > 0 && row >= blockRow_ && row + count <= blockRow_ + blockCount_) {
        blockCount_ -= count;
    } else {
        rowsChanged_ = true;
    }
}

void TableChangeReport::CellsChanged(int, int) {
    if (trials_ == 0) return Changed(false);
    cellsChanged_ = true;
}

void TableChangeReport::ResetDone() {
    if (trials_ == 0) return Changed(true);
    rowsChanged_ = true;
}
