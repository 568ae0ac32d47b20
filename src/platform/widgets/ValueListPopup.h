#pragma once

#include <QStringList>
#include <QTreeWidget>

// The drop-down list of a grid cell (F4, Alt+Down): the column's values, with a description
// column when the values have notes, sized to the grid column and placed under the cell.
class ValueListPopup : public QTreeWidget {
    Q_OBJECT
public:
    ValueListPopup(QWidget* parent, const QStringList& items, const QStringList& notes,
                   const QStringList& captions);

    // Sizes the list to at least `columnWidth` and `shown` rows (each at least `rowHeight`),
    // puts its top left at `topLeft` (global) and makes `current` the current value.
    void Place(int columnWidth, int shown, int rowHeight, const QPoint& topLeft,
               const QString& current);

signals:
    // The user chose the value `text` (click or Enter).
    void Chosen(const QString& text);
    // Esc: the list is to close without a choice.
    void Escaped();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList items_;
};
