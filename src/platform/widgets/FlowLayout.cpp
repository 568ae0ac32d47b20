/*
 * Owns a list of layout items and places them with Arrange, which measures for heightForWidth and
 * positions for setGeometry in the same pass, so the reported height matches the placement. Lines
 * are filled greedily with each item's size hint, and empty items are skipped everywhere.
 * minimumSize is the largest single item and sizeHint is all items on one line, both with margins.
 */
#include "platform/widgets/FlowLayout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::InsertWidget(int index, QWidget* widget) {
    // addChildWidget makes the widget a child of the layout's parent widget before it is listed.
    addChildWidget(widget);
    // Out-of-range indexes are clamped: -1 inserts first, and anything past count appends.
    items_.insert(std::clamp(index, 0, count()), new QWidgetItemV2(widget));
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    return items_.takeAt(index);
}

int FlowLayout::Spacing() const {
    const int value = spacing();
    // A negative spacing means none is set, so 6 pixels is used instead.
    return value >= 0 ? value : 6;
}

// Only the width matters for measuring; apply is false, so nothing moves.
int FlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    // The widest item alone on its line.
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

QSize FlowLayout::sizeHint() const {
    // Every item on one line.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        width += (width > 0 ? Spacing() : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int spacing = Spacing();
    int top = area.top();
    int used = 0;
    // One line at a time: its items and their height, then placed centred in it.
    for (qsizetype first = 0; first < items_.size();) {
        int width = 0;
        int height = 0;
        qsizetype end = first;
        for (; end < items_.size(); ++end) {
            const QLayoutItem* item = items_.at(end);
            if (item->isEmpty()) continue;
            const QSize hint = item->sizeHint();
            const int next = width + (width > 0 ? spacing : 0) + hint.width();
            // The width > 0 test keeps at least one item on every line, so an item wider than the
            // area sits alone and overflows. Example: with an area 100 wide, items 60 and 60 and
            // spacing 6, the second item needs 126 and starts a new line.
            if (width > 0 && next > area.width()) break;
            width = next;
            height = std::max(height, hint.height());
        }
        if (apply) {
            int left = area.left();
            for (qsizetype i = first; i < end; ++i) {
                QLayoutItem* item = items_.at(i);
                if (item->isEmpty()) continue;
                const QSize hint = item->sizeHint();
                item->setGeometry(QRect(QPoint(left, top + (height - hint.height()) / 2), hint));
                left += hint.width() + spacing;
            }
        }
        // A line made only of empty items has height 0 and takes neither space nor spacing.
        if (height > 0) {
            // used ends at the bottom of the last line, so no spacing after the final line is
            // counted.
            used = top + height - area.top();
            top += height + spacing;
        }
        first = end;
    }
    const QMargins margins = contentsMargins();
    return used + margins.top() + margins.bottom();
}
