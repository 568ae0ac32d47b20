#pragma once

#include <QStringList>
#include <optional>

#include "model/IGrid.h"

class ITableForm;

// An in-memory grid for headless runs and tests. Its current row reads the bound table's
// gridarray row Bookmark(), unless an edited row has been set (the row edit buffer).
class HeadlessGrid : public IGrid {
public:
    explicit HeadlessGrid(ITableForm* form) : form_(form) {}

    // The row as edited; ColumnText reads it instead of gridarray while set.
    std::optional<QStringList> EditedRow;
    // Number of grid columns; -1 follows the table's gridColumns.
    int Columns = -1;
    // The cell being edited.
    QString CellText;
    int CellSelStart = 0;
    int CellSelLength = 0;
    // Calls seen, for tests ("ReBind", "Refresh", "SetFocus", "EditActive=1", ...).
    QStringList Calls;

    int Bookmark() const override { return bookmark_; }
    void SetBookmark(int row) override { bookmark_ = row; }
    int Col() const override { return col_; }
    void SetCol(int col) override { col_ = col; }
    int Row() const override { return row_; }
    void SetRow(int row) override { row_ = row; }
    int FirstRow() const override { return firstRow_; }
    void SetFirstRow(int row) override { firstRow_ = row; }

    QString Text() const override { return CellText; }
    int SelStart() const override { return CellSelStart; }
    int SelLength() const override { return CellSelLength; }

    int ColumnCount() const override;
    QString ColumnText(int col) const override;
    void SetColumnText(int col, const QString& text) override;

    bool EditActive() const override { return editActive_; }
    void SetEditActive(bool active) override;

    // The row selection, in the order chosen.
    QList<int> SelectedRows;
    QList<int> SelBookmarks() const override { return SelectedRows; }
    QString SelText() const override { return CellText.mid(CellSelStart, CellSelLength); }
    void SetSelText(const QString& text) override;

    // Recorded as "BeginEdit:<row>,<col>" and "KeepRowInView:<row>"; BeginEdit also moves the
    // cursor there and opens the edit.
    void BeginEdit(int row, int col) override;
    void KeepRowInView(int row) override;

    void ReBind() override { Calls << QStringLiteral("ReBind"); }
    void ReOpen() override { Calls << QStringLiteral("ReOpen"); }
    void Refresh() override { Calls << QStringLiteral("Refresh"); }
    void SetFocus() override { Calls << QStringLiteral("SetFocus"); }

    int RowCount() const override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    int SecondSplitSize() const override { return splitSize_; }
    void SetSecondSplitSize(int size) override { splitSize_ = size; }

private:
    ITableForm* form_;
    int bookmark_ = 0;
    int col_ = 0;
    int row_ = 0;
    int firstRow_ = 0;
    bool editActive_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    int splitSize_ = 0;
};
