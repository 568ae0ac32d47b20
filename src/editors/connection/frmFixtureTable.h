#pragma once

#include <QColor>

#include "editors/common/TableEditorWindow.h"

class CFixtureTable;
class QLabel;
class QTableView;

// The Fixture Connections window: the connector pin the fixture wires to each analyzer test
// point. Its mode is fixed when it loads, from the netlist of its table:
// - Main: MAIN's own fixture, with AutoGen;
// - Linked: a netlist that uses MAIN's fixture: MAIN's rows, read-only, no buttons, and no row
//   command changes anything;
// - Own: a netlist with a fixture of its own; a second view beside the grid (the MAIN split)
//   shows MAIN's connector and pin at each row's test point, and rows that differ from MAIN
//   are drawn red.
// F5 numbers the next test point, F7 also repeats the last connector, F6 also numbers the
// next pin and writes the row; F8 regenerates the table.
class frmFixtureTable final : public TableEditorWindow {
    Q_OBJECT
public:
    enum class Mode { Main, Linked, Own };

    frmFixtureTable();
    ~frmFixtureTable() override;
    static TableEditorDescription Describe();

    // The text colour of a cell of split 0 (array row, column): black or red in own mode,
    // invalid (the default) otherwise and in every other column.
    QColor CellForeground(int row, int col) const;

    // In linked mode the row commands change nothing.
    TableCommands Commands() const override;
    void cmdAdd_Click() override;
    void cmdInsert_Click() override;
    void cmdDelete_Click() override;
    void ClearTable() override;
    void CopyLines() override;
    void CutLines() override;
    void PasteLines() override;
    void DeleteLines() override;

    // F5, F6, F7, F8.
    void cmdNextIO_Click();
    void cmdNextPin_Click();
    void cmdNewPin_Click();
    void cmdAutoGen_Click();

protected:
    int32_t CheckCell(int col, const QString& text, const Variant& row) override;
    void Loaded() override;
    void RowChecked(int32_t code) override;
    KeyDownDecision FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    CFixtureTable* Fixture() const;
    bool Linked() const { return mode_ == Mode::Linked; }
    // F5 and F7 up to their last cell; false when no row was started.
    bool StartNextTestPoint();
    bool StartNewPin();
    // The test point F5 proposes: after the last row that holds one, "0-000" when none does.
    QString NextTestPoint() const;
    // The text of column `col` of the table's last row.
    QString LastRowText(int col) const;
    // Connector and pin of MAIN's first row at `point`, into the edited row.
    void FillFromMain(const QString& point);
    void ShowMainColumnsOnly();
    // MAIN's connector and pin beside every row (own mode only).
    void UpdateSplits();

    Mode mode_ = Mode::Main;
    QWidget* mainPane_;
    QTableView* mainSplit_;  // the MAIN split: a second view of the grid's model, columns 5 and 6
    QLabel* captions_[2];
};
