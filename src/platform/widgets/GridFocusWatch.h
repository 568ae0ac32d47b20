#pragma once

#include <QMetaObject>
#include <functional>

class QWidget;

// Follows the program's focus for a grid: it comes into the grid (its cells, its cell editor,
// and whatever else `alsoOwns` names, as the drop-down) or leaves it. A box the program puts up
// (a question, a dialog it waits on) takes the focus for its answer and gives it back: the grid
// is not left for it, nor when the focus goes nowhere.
class GridFocusWatch {
public:
    // `changed` hears true when the focus came into the grid, false when it left.
    GridFocusWatch(QWidget& grid, std::function<bool(const QWidget*)> alsoOwns,
                   std::function<void(bool entered)> changed);
    ~GridFocusWatch() { Stop(); }
    GridFocusWatch(const GridFocusWatch&) = delete;
    GridFocusWatch& operator=(const GridFocusWatch&) = delete;

    // Nothing more is heard: the grid's widgets are going.
    void Stop();

private:
    bool Owns(const QWidget* widget) const;
    // `widget` is in a modal window other than the grid's own.
    bool InBox(const QWidget* widget) const;
    void FocusChanged(const QWidget* old, const QWidget* now) const;

    QWidget& grid_;
    std::function<bool(const QWidget*)> alsoOwns_;
    std::function<void(bool)> changed_;
    QMetaObject::Connection connection_;
};
