#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/RecordArray.h"

// One column of a table grid: what the user sees and which array column it shows.
struct GridColumn {
    QString caption;
    int arrayColumn = 0;
    bool visible = true;
    bool locked = false;    // no editing
    bool resizable = true;  // the user may change its width
    int maxLength = 255;    // the cell editor's limit; the key rules limit typing further
    int width = 0;          // designed width in twips; 0: the view's default
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool shaded = false;  // drawn on the menu colour, as a label column
    // A display format of FormatNumber ("##0.00"); the cell keeps its text.
    QString numberFormat = QString();
};

// The item model of a table grid: a view of a RecordArray (bound, never copied) with one
// add-new line below the last row and the row edit buffer. Edits go into the buffer; the row
// commit writes them into the array; ClearChanged drops them.
//
// The array reports every change to this model, which turns it into the matching Qt signals,
// so a view is never stale whoever changes the array. An open row buffer follows its row when
// rows are inserted or removed above it and survives a reset; it goes when its row is removed.
//
// Rows are addressed as the array's row numbers (1..N); row N+1 is the add-new line, when the
// model shows one.
class GridModel final : public QAbstractTableModel, private RecordArrayObserver {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    void Bind(RecordArray* array);
    RecordArray* Array() const { return array_; }
    void SetColumns(const QVector<GridColumn>& columns);
    // Whether the model shows the add-new line (a new row can be started in the grid).
    void SetAddNewLine(bool shown);
    const QVector<GridColumn>& Columns() const { return columns_; }
    // Locks or unlocks column `col` for editing.
    void SetColumnLocked(int col, bool locked);
    // The foreground colour of a cell (array row, grid column); an invalid colour: the default.
    void SetForeground(std::function<QColor(int row, int col)> foreground);
    // The text a cell shows for its value (grid column, text); the edited value is unchanged.
    void SetDisplayText(std::function<QString(int col, const QString& text)> display);

    int ArrayRows() const { return array_ ? array_->RowCount() : 0; }
    int AddNewRow() const { return ArrayRows() + 1; }
    static int ToArrayRow(int modelRow) { return modelRow + 1; }
    static int ToModelRow(int arrayRow) { return arrayRow - 1; }

    // A cell's text as edited: the buffer's when the row is open and the cell was edited, else
    // the array's ("" beyond the array).
    QString CellText(int row, int col) const;
    // Writes into the row buffer, opening it on `row` (dropping another row's buffer).
    void SetBufferText(int row, int col, const QString& text);
    // Opens the buffer on `row` with no cell edited yet (the first change of a cell).
    void OpenBuffer(int row);
    // Moves row `row`'s texts in `cols` out of the array into the edit buffer, as if typed there.
    void TakeIntoBuffer(int row, const QList<int>& cols);
    // The row the buffer is open on, 0 when none.
    int BufferRow() const { return bufferRow_; }
    bool HasBuffer() const { return bufferRow_ > 0; }
    bool IsNewRowStarted() const { return bufferRow_ > 0 && bufferRow_ == AddNewRow(); }
    // Drops the buffer: the row shows the array again.
    void ClearChanged();
    // Writes the buffer into the array (a started new row is appended) and drops it. Answers
    // the row written, 0 when there was nothing to write.
    int CommitRow();

    // Text of an array cell as shown.
    static QString VariantText(const Variant& value);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void RowsAboutToBeInserted(int row, int count) override;
    void RowsInserted(int row, int count) override;
    void RowsAboutToBeRemoved(int row, int count) override;
    void RowsRemoved(int row, int count) override;
    void CellsChanged(int firstRow, int lastRow) override;
    void AboutToReset() override;
    void ResetDone() override;
    void ArrayDestroyed() override;

    void RowChanged(int row);
    bool IsCell(const QModelIndex& index) const;

    RecordArray* array_ = nullptr;
    QVector<GridColumn> columns_;
    std::function<QColor(int, int)> foreground_;
    std::function<QString(int, const QString&)> display_;
    int bufferRow_ = 0;
    QVector<std::optional<QString>> edits_;  // by grid column
    bool bufferOnNewRow_ = false;            // kept across a reset
    bool addNewLine_ = true;
};
