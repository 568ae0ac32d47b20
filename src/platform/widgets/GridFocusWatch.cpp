/*
 * Turns QApplication's focusChanged signal into enter and leave notifications for one grid,
 * counting the grid, its descendants and whatever alsoOwns accepts as inside. A move from outside
 * to inside reports true. A move out reports false, except when the new focus is in another modal
 * window or nothing has the focus.
 */
#include "platform/widgets/GridFocusWatch.h"

#include <QApplication>
#include <QWidget>

GridFocusWatch::GridFocusWatch(QWidget& grid, std::function<bool(const QWidget*)> alsoOwns,
                               std::function<void(bool entered)> changed)
    : grid_(grid), alsoOwns_(std::move(alsoOwns)), changed_(std::move(changed)) {
    // With the grid as the connection's context, the connection ends with the grid even if Stop is
    // never called.
    connection_ = QObject::connect(qApp, &QApplication::focusChanged, &grid,
                                   [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
}

void GridFocusWatch::Stop() { QObject::disconnect(connection_); }

bool GridFocusWatch::Owns(const QWidget* widget) const {
    if (!widget) return false;
    return alsoOwns_(widget) || widget == &grid_ || grid_.isAncestorOf(widget);
}

bool GridFocusWatch::InBox(const QWidget* widget) const {
    const QWidget* box = widget->window();
    return box != grid_.window() && box->isModal();
}

void GridFocusWatch::FocusChanged(const QWidget* old, const QWidget* now) const {
    const bool had = Owns(old);
    const bool has = Owns(now);
    if (had == has) return;
    if (has) {
        changed_(true);
    } else if (now && !InBox(now)) {
        changed_(false);
    }
}
