#pragma once

#include <QStringList>
#include <optional>

#include "platform/widgets/IGrid.h"

class ITableForm;

// An in-memory grid for headless runs and tests. Its current row reads the bound table's
// gridarray row Current, unless an edited row has been set (the row edit buffer).
class HeadlessGrid : public IGrid {
public:
    explicit HeadlessGrid(ITableForm* form) : form_(form) {}

    // The current row and column.
    int Current = 0;
    int Column = 0;
    // The row as edited; EditedText reads it instead of gridarray while set.
    std::optional<QStringList> EditedRow;
    // The cell being edited.
    bool Editing = false;
    QString CellText;
    int CellSelStart = 0;
    int CellSelLength = 0;
    // Whether the second split (the fixture window's view of MAIN) shows.
    bool SplitShown = false;
    // The row selection, in the order chosen.
    QList<int> Selection;
    // Intents seen, for tests ("BeginEdit:<row>,<col>", "KeepRowInView:<row>", "ShowRow:<row>",
    // "ShowColumn:<col>", "CommitEdit", "CommitCellEdit", "Move:<n>").
    QStringList Calls;

    int CurrentRow() const override { return Current; }
    int RowCount() const override;
    // Every row is in view.
    int FirstRowInView() const override { return 1; }
    QList<int> SelectedRows() const override { return Selection; }
    QString SelectedText() const override { return CellText.mid(CellSelStart, CellSelLength); }
    QString EditedText(int col) const override;
    bool SecondSplitShown() const override { return SplitShown; }

    void ShowRow(int row) override;
    void ShowColumn(int col) override;
    void KeepRowInView(int row) override;
    // Also moves the cursor there and opens the edit.
    void BeginEdit(int row, int col) override;
    bool CommitEdit() override;
    // Records "CommitCellEdit" and ends the cell's edit; the row stays open.
    bool CommitCellEdit() override;
    // Records "Move:<GridMove as a number>".
    void Move(GridMove move) override;
    void SetEditedText(int col, const QString& text) override;
    void ReplaceSelectedText(const QString& text) override;
    void SelectRows(const QList<int>& rows) override { Selection = rows; }

private:
    ITableForm* form_;
};
