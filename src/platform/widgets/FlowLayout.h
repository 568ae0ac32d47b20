#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right in their size hints and starts a new line where the next
// item would not fit, so that no item is squeezed below its size hint however narrow the
// parent gets: a row of buttons keeps every caption whole and grows downwards instead. The
// height follows the width (heightForWidth); items within a line are centred vertically.
class FlowLayout final : public QLayout {
public:
    FlowLayout() = default;
    ~FlowLayout() override;
    FlowLayout(const FlowLayout&) = delete;
    FlowLayout& operator=(const FlowLayout&) = delete;

    // Puts `widget` at `index` (from 0; past the end appends).
    void InsertWidget(int index, QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (only measures when `apply` is false); answers the height
    // used, margins included.
    int Arrange(const QRect& rect, bool apply) const;
    int Spacing() const;

    QList<QLayoutItem*> items_;
};
