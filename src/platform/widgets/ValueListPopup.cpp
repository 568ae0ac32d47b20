/*
 * Builds the drop-down that lists a column's values, one row per item, with its note in a second
 * column when notes are given. Place sizes it and sets its current row before it is shown. A click
 * or activation emits Chosen with the item's first-column text. Esc emits Escaped and leaves the
 * closing to whoever receives it.
 */
#include "platform/widgets/ValueListPopup.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

ValueListPopup::ValueListPopup(QWidget* parent, const QStringList& items, const QStringList& notes,
                               const QStringList& captions)
    : QTreeWidget(parent), items_(items) {
    setObjectName(QStringLiteral("ValueList"));
    // As a popup it closes on a click outside, and WA_DeleteOnClose then deletes it, so holders
    // must not use a raw pointer to it after it closes.
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setColumnCount(notes.isEmpty() ? 1 : 2);
    setHeaderLabels(captions);
    // The header row appears only when captions are given.
    header()->setVisible(!captions.isEmpty());
    header()->setSectionsMovable(false);
    for (int i = 0; i < items.size(); ++i) {
        // When there are fewer notes than items, value(i) fills the missing notes with empty text.
        new QTreeWidgetItem(this, QStringList{items[i], notes.value(i)});
    }
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit Chosen(item->text(0)); });
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit Chosen(item->text(0)); });
}

void ValueListPopup::Place(int columnWidth, int shown, int rowHeight, const QPoint& topLeft,
                           const QString& current) {
    // The visible row count is the item count bounded to 1..shown. For example, 25 items with
    // shown 10 give 10 rows, and 0 items still give 1 row.
    const int rows = std::clamp(int(items_.size()), 1, std::max(1, shown));
    const int height = std::max(sizeHintForRow(0), rowHeight);
    // The items as wide as the grid column (or their text); a description column to its text.
    resizeColumnToContents(0);
    setColumnWidth(0, std::max(columnWidth, this->columnWidth(0)));
    int width = this->columnWidth(0);
    if (columnCount() > 1) {
        resizeColumnToContents(1);
        width += this->columnWidth(1);
    }
    // The scroll-bar extent is always reserved, so a bar still fits when there are more items than
    // rows.
    width += style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * frameWidth();
    const int headerHeight = header()->isVisible() ? header()->sizeHint().height() : 0;
    resize(width, headerHeight + rows * height + 2 * frameWidth());
    move(topLeft);
    // When `current` is not among the items, the first item becomes current.
    const int at = int(items_.indexOf(current));
    setCurrentItem(topLevelItem(at >= 0 ? at : 0));
}

void ValueListPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit Escaped();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
