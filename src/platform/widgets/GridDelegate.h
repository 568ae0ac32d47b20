#pragma once

#include <QStyledItemDelegate>

class TableGrid;

// The cell editor of a TableGrid: a FilteredLineEdit whose keys go through the grid's key
// filter. The grid decides when a cell's text is committed or dropped; the delegate only hands
// the editor's keys and focus changes to it.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(TableGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The grid writes the row buffer itself.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TableGrid* grid_;
};
