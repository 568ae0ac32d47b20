#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class QStyleOptionTab;
class QToolButton;

// A row of tabs drawn by the style as a QTabBar draws its own, for any number of tabs: the
// captions are a plain list, and only the tabs in view are measured (each once, until its
// caption, the font or the style changes) when the bar paints or is clicked. Adding, removing or
// renaming a tab lays nothing out. Its members are named after QTabBar's, whose place it takes.
//
// A mouse button pressed on the bar reports the tab under it (tabBarClicked, -1 beside the
// tabs); the owner decides which tab is current. Tabs that do not fit scroll with the arrow
// buttons or the wheel; the current tab is brought into view. With the focus, Left and Right
// report the tab beside the current one, as a click on it would.
class LazyTabBar final : public QWidget {
    Q_OBJECT

public:
    explicit LazyTabBar(QWidget* parent = nullptr);

    int count() const { return int(tabs_.size()); }
    int addTab(const QString& text);
    void removeTab(int index);
    // Removes the tabs from `index` to the last, all at once.
    void removeTabsFrom(int index);
    QString tabText(int index) const;
    void setTabText(int index, const QString& text);
    // An invalid colour gives the tab the palette's text colour again.
    void setTabTextColor(int index, const QColor& color);
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    // Where the tab shows; empty while it is scrolled out of view.
    QRect tabRect(int index) const;
    int tabAt(const QPoint& position) const;
    // The least height of a tab's caption area, in pixels (as a style sheet's min-height).
    void setTabMinimumHeight(int pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tabBarClicked(int index);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Tab {
        QString text;
        QColor color;
        mutable int width = -1;  // measured when first in view
    };

    bool ValidIndex(int index) const { return index >= 0 && index < count(); }
    void InitTabOption(QStyleOptionTab& option, int index) const;
    int TabWidth(int index) const;
    int TabHeight() const;
    // Whether the tabs from `first` to the last fit in `width` pixels.
    bool RunFits(int first, int width) const;
    // A scroll button's place, by the style.
    QRect ScrollButtonRect(bool left) const;
    // The tabs in view again, when something changed since the last time.
    void Layout() const;
    // After a change: one layout (with the buttons) and one paint, whatever more changes come.
    void Changed();
    void ForgetWidths();
    void Scroll(int tabs);

    std::vector<Tab> tabs_;
    int current_ = -1;
    int minimumHeight_ = 0;
    QToolButton* leftButton_ = nullptr;
    QToolButton* rightButton_ = nullptr;
    bool layoutPosted_ = false;
    // The layout, made again only when `dirty_`.
    mutable bool dirty_ = true;
    mutable bool revealCurrent_ = false;
    mutable int first_ = 0;  // the first tab in view
    mutable int height_ = -1;
    mutable bool overflow_ = false;
    mutable bool moreRight_ = false;
    mutable int area_ = 0;  // the tabs' room, left of the scroll buttons when they show
    mutable std::vector<QRect> inView_;  // the rectangles of tabs first_, first_ + 1, ...
};
