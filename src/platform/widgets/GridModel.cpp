/*
 * Presents a bound RecordArray as a Qt table with one extra add-new line and a single-row edit
 * buffer. Typed text goes into edits_, indexed by grid column, for the row in bufferRow_, and
 * CellText reads it ahead of the array. CommitRow copies the buffered texts into the array,
 * appending a row first when the buffer is on the add-new line; ClearChanged discards them. The
 * RecordArrayObserver callbacks wrap each array change in the matching begin/end model calls and
 * shift or drop bufferRow_ so it keeps naming the same record. Model rows are zero-based and array
 * rows one-based; ToModelRow and ToArrayRow convert between them.
 */
#include "platform/widgets/GridModel.h"

#include <QApplication>
#include <QPalette>

#include "platform/NumberFormat.h"

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Unregisters so the array cannot report into a destroyed model.
GridModel::~GridModel() {
    if (array_) array_->RemoveObserver(this);
}

void GridModel::Bind(RecordArray* array) {
    // Rebinding the same array returns before any reset, so an open buffer survives it.
    if (array == array_) return;
    beginResetModel();
    if (array_) array_->RemoveObserver(this);
    array_ = array;
    if (array_) array_->AddObserver(this);
    bufferRow_ = 0;
    // Only the values are cleared; edits_ keeps one slot per column.
    edits_.fill(std::nullopt);
    endResetModel();
}

void GridModel::SetColumns(const QVector<GridColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    // Resizing keeps edits_[col] valid for every column; any buffered text is lost.
    edits_ = QVector<std::optional<QString>>(columns_.size());
    bufferRow_ = 0;
    endResetModel();
}

void GridModel::SetAddNewLine(bool shown) {
    if (shown == addNewLine_) return;
    beginResetModel();
    addNewLine_ = shown;
    bufferRow_ = 0;
    edits_.fill(std::nullopt);
    endResetModel();
}

void GridModel::SetColumnLocked(int col, bool locked) {
    // Only the flag changes and no signal is emitted; flags() reports the new state the next time
    // it is asked.
    if (col >= 0 && col < columns_.size()) columns_[col].locked = locked;
}

void GridModel::SetDisplayText(std::function<QString(int, const QString&)> display) {
    display_ = std::move(display);
    // The guard avoids building invalid corner indexes when the model has no rows or no columns.
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    }
}

void GridModel::SetForeground(std::function<QColor(int, int)> foreground) {
    foreground_ = std::move(foreground);
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
    }
}

QString GridModel::VariantText(const Variant& value) {
    // Empty, null and unconvertible values all show as "", so the text cannot tell them apart.
    if (value.IsEmpty() || value.IsNull()) return QString();
    VariantError error = VariantError::None;
    const QString text = value.ToString(&error);
    return error == VariantError::None ? text : QString();
}

QString GridModel::CellText(int row, int col) const {
    if (col < 0 || col >= columns_.size()) return QString();
    // The buffer wins over the array: with bufferRow_ 3 and only edits_[1] = "x", CellText(3, 1)
    // is "x" while CellText(3, 0) still reads the array.
    if (row == bufferRow_ && edits_[col]) return *edits_[col];
    if (!array_) return QString();
    return VariantText(array_->At(row, columns_[col].arrayColumn));
}

void GridModel::OpenBuffer(int row) {
    // Valid rows are 1..AddNewRow(); with 5 array rows, row 6 opens only while the add-new line
    // shows. Reopening the current row keeps its edits.
    if (row == bufferRow_ || row < 1 || row > AddNewRow()) return;
    if (row == AddNewRow() && !addNewLine_) return;
    // Another row's buffer is discarded here, not committed.
    if (bufferRow_ > 0) ClearChanged();
    bufferRow_ = row;
    edits_.fill(std::nullopt);
    // Repaints the row header so it shows the edit mark.
    emit headerDataChanged(Qt::Vertical, ToModelRow(row), ToModelRow(row));
}

void GridModel::SetBufferText(int row, int col, const QString& text) {
    if (col < 0 || col >= columns_.size()) return;
    OpenBuffer(row);
    // OpenBuffer may have refused the row; the text is then dropped.
    if (bufferRow_ != row) return;
    edits_[col] = text;
    const QModelIndex cell = index(ToModelRow(row), col);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::ClearChanged() {
    const int row = bufferRow_;
    if (row == 0) return;
    bufferRow_ = 0;
    edits_.fill(std::nullopt);
    RowChanged(row);
    emit headerDataChanged(Qt::Vertical, ToModelRow(row), ToModelRow(row));
}

int GridModel::CommitRow() {
    if (!array_ || bufferRow_ == 0) return 0;
    const int row = bufferRow_;
    const bool newRow = row == AddNewRow();
    // The edits are copied and the buffer emptied before the array is touched, so any change
    // report the array raises while writing finds no open buffer.
    const QVector<std::optional<QString>> edits = edits_;
    bufferRow_ = 0;
    edits_.fill(std::nullopt);
    // `row` was AddNewRow() before the append, so it now names the appended row.
    if (newRow) array_->AppendRow();
    for (int col = 0; col < edits.size(); ++col) {
        if (!edits[col]) continue;
        const int arrayColumn = columns_[col].arrayColumn;
        // A cell typed with the text it shows keeps its value as it is, kind and all: no change.
        if (!newRow && VariantText(array_->At(row, arrayColumn)) == *edits[col]) continue;
        // Each changed cell is stored as a text Variant, whatever kind the array held before.
        array_->Set(row, arrayColumn, Variant(*edits[col]));
    }
    emit headerDataChanged(Qt::Vertical, ToModelRow(row), ToModelRow(row));
    return row;
}

void GridModel::RowChanged(int row) {
    if (columns_.isEmpty() || row < 1 || row > AddNewRow()) return;
    emit dataChanged(index(ToModelRow(row), 0), index(ToModelRow(row), columnCount() - 1));
}

bool GridModel::IsCell(const QModelIndex& index) const {
    // Comparing model() rejects indexes that belong to another model.
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Without an array there are no rows, not even the add-new line.
    return parent.isValid() || !array_ ? 0 : ArrayRows() + (addNewLine_ ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!IsCell(index)) return QVariant();
    const int row = ToArrayRow(index.row());
    const GridColumn& column = columns_[index.column()];
    switch (role) {
        case Qt::DisplayRole: {
            // The number format changes only the shown text; EditRole below returns the
            // unformatted text.
            const QString text =
                column.numberFormat.isEmpty()
                    ? CellText(row, index.column())
                    : FormatNumberText(CellText(row, index.column()), column.numberFormat);
            return display_ ? display_(index.column(), text) : text;
        }
        case Qt::EditRole:
            return CellText(row, index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment);
        case Qt::BackgroundRole:
            if (column.shaded) return QApplication::palette().color(QPalette::Button);
            return QVariant();
        case Qt::ForegroundRole:
            // The foreground callback is asked only for array rows, never for the add-new line.
            if (foreground_ && row <= ArrayRows()) {
                const QColor colour = foreground_(row, index.column());
                if (colour.isValid()) return colour;
            }
            return QVariant();
        default:
            return QVariant();
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !IsCell(index)) return false;
    // Locked columns refuse edits even when a view tries to set them.
    if (!(flags(index) & Qt::ItemIsEditable)) return false;
    SetBufferText(ToArrayRow(index.row()), index.column(), value.toString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!IsCell(index)) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!columns_[index.column()].locked) result |= Qt::ItemIsEditable;
    return result;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Horizontal) {
        return section >= 0 && section < columns_.size() ? columns_[section].caption : QVariant();
    }
    if (section < 0 || section >= rowCount()) return QVariant();
    const int row = ToArrayRow(section);
    // On a started new row the edit mark takes precedence over the add-new star.
    if (row == bufferRow_) return QStringLiteral("\u270E");  // the row being edited
    if (row == AddNewRow() && addNewLine_) return QStringLiteral("*");
    return QString();
}

void GridModel::RowsAboutToBeInserted(int row, int count) {
    // Array rows map to model rows one lower: inserting 2 rows at array row 3 announces model rows
    // 2..3.
    beginInsertRows(QModelIndex(), ToModelRow(row), ToModelRow(row) + count - 1);
}

void GridModel::RowsInserted(int row, int count) {
    // An insert at or above the buffer's row pushes it down: buffer on 4, 2 rows inserted at 4
    // gives 6.
    if (bufferRow_ >= row) bufferRow_ += count;
    endInsertRows();
}

void GridModel::RowsAboutToBeRemoved(int row, int count) {
    beginRemoveRows(QModelIndex(), ToModelRow(row), ToModelRow(row) + count - 1);
}

void GridModel::RowsRemoved(int row, int count) {
    // Buffer on 7, 2 rows removed from 3 (rows 3..4) gives 5; a buffer on 3 or 4 lies inside the
    // removed range and is dropped.
    if (bufferRow_ >= row + count) {
        bufferRow_ -= count;
    } else if (bufferRow_ >= row) {
        // The edited row is gone, and its edits with it.
        bufferRow_ = 0;
        edits_.fill(std::nullopt);
    }
    endRemoveRows();
}

void GridModel::CellsChanged(int firstRow, int lastRow) {
    if (columns_.isEmpty()) return;
    emit dataChanged(index(ToModelRow(firstRow), 0), index(ToModelRow(lastRow), columnCount() - 1));
}

void GridModel::AboutToReset() {
    // The add-new line's number changes with the reset, so whether the buffer sat on it is
    // remembered and the buffer is moved to the new AddNewRow() afterwards.
    bufferOnNewRow_ = IsNewRowStarted();
    beginResetModel();
}

void GridModel::ResetDone() {
    if (bufferOnNewRow_) {
        bufferRow_ = AddNewRow();
    } else if (bufferRow_ > ArrayRows()) {
        bufferRow_ = 0;
        edits_.fill(std::nullopt);
    }
    bufferOnNewRow_ = false;
    endResetModel();
}

// The array is going: clearing array_ keeps the destructor and Bind from calling RemoveObserver on
// it.
void GridModel::ArrayDestroyed() {
    beginResetModel();
    array_ = nullptr;
    bufferRow_ = 0;
    edits_.fill(std::nullopt);
    endResetModel();
}

void GridModel::TakeIntoBuffer(int row, const QList<int>& cols) {
    QStringList texts;
    // The texts are read before the cells are emptied below.
    for (int col : cols) texts << CellText(row, col);
    for (int col : cols) {
        if (col >= 0 && col < columnCount())
            array_->Set(row, Columns().at(col).arrayColumn, Variant());
    }
    // Opening explicitly puts the row into the buffer even when every taken text is empty, and
    // drops another row's buffer.
    OpenBuffer(row);
    // An empty text stays an empty cell, as a cell left untyped does.
    for (int i = 0; i < cols.size(); ++i) {
        if (!texts.at(i).isEmpty()) SetBufferText(row, cols.at(i), texts.at(i));
    }
}
