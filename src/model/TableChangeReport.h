#pragma once

#include "platform/RecordArray.h"

class CTable;

// Hands what a table's rows report on to the table's document (Document::TableChanged): a stored
// row, a pasted block or an import marks the document modified, and a change of the row count is
// announced, so that the record count follows. A table of no document (one a command still holds
// after its document went) marks none. The table holds it beside its rows and stops it before it
// goes.
class TableChangeReport final : public RecordArrayObserver {
public:
    explicit TableChangeReport(const CTable& table) : table_(table) {}
    TableChangeReport(const TableChangeReport&) = delete;
    TableChangeReport& operator=(const TableChangeReport&) = delete;

    // While one lives, the rows' reports wait and are told as one when it ends: a block of rows
    // put in and taken out again, with nothing else changed between, is no change at all.
    class Trial {
    public:
        explicit Trial(TableChangeReport& report);
        ~Trial();
        Trial(const Trial&) = delete;
        Trial& operator=(const Trial&) = delete;

    private:
        TableChangeReport& report_;
    };

    void RowsAboutToBeInserted(int, int) override {}
    void RowsInserted(int row, int count) override;
    void RowsAboutToBeRemoved(int, int) override {}
    void RowsRemoved(int row, int count) override;
    void CellsChanged(int, int) override;
    void AboutToReset() override {}
    void ResetDone() override;
    void ArrayDestroyed() override {}

private:
    // Tells the table's document.
    void Changed(bool rows) const;

    const CTable& table_;
    // What an open trial gathered: a change for good, a cell written, and the block of rows it
    // put in that is still there (none: blockCount_ 0).
    int trials_ = 0;
    bool rowsChanged_ = false;
    bool cellsChanged_ = false;
    int blockRow_ = 0;
    int blockCount_ = 0;
};
