#pragma once

#include "platform/RecordArray.h"

// Hands what a table's rows report on to the document (TableChanged): a stored row, a pasted
// block or an import marks the document modified, and a change of the row count is announced,
// so that the record count follows. It belongs to the rows it watches: Watch() makes the one of
// a table's gridarray, and it goes when the array goes.
class TableChangeReport final : public RecordArrayObserver {
public:
    // Makes the report of `rows`, for as long as they live.
    static void Watch(RecordArray& rows);
    TableChangeReport(const TableChangeReport&) = delete;
    TableChangeReport& operator=(const TableChangeReport&) = delete;

    void RowsAboutToBeInserted(int, int) override {}
    void RowsInserted(int, int) override;
    void RowsAboutToBeRemoved(int, int) override {}
    void RowsRemoved(int, int) override;
    void CellsChanged(int, int) override;
    void AboutToReset() override {}
    void ResetDone() override;
    void ArrayDestroyed() override { delete this; }

private:
    TableChangeReport() = default;
    ~TableChangeReport() override = default;
};
