#pragma once

#include "platform/RecordArray.h"

// Hands what a table's rows report on to the document (TableChanged): a stored row, a pasted
// block or an import marks the document modified, and a change of the row count is announced,
// so that the record count follows. The table holds it beside its rows and stops it before it
// goes.
class TableChangeReport final : public RecordArrayObserver {
public:
    TableChangeReport() = default;
    TableChangeReport(const TableChangeReport&) = delete;
    TableChangeReport& operator=(const TableChangeReport&) = delete;

    void RowsAboutToBeInserted(int, int) override {}
    void RowsInserted(int, int) override;
    void RowsAboutToBeRemoved(int, int) override {}
    void RowsRemoved(int, int) override;
    void CellsChanged(int, int) override;
    void AboutToReset() override {}
    void ResetDone() override;
    void ArrayDestroyed() override {}
};
