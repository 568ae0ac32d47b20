#include "platform/widgets/MdiActiveChildKeeper.h"

#include <QChildEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

MdiActiveChildKeeper::MdiActiveChildKeeper(QMdiArea& area, std::function<void()> followed)
    : QObject(&area), area_(area), followed_(std::move(followed)) {
    area_.viewport()->installEventFilter(this);
}

QList<QPointer<QMdiSubWindow>> MdiActiveChildKeeper::Stack() const {
    QList<QPointer<QMdiSubWindow>> stack;
    for (QMdiSubWindow* child : area_.subWindowList(QMdiArea::StackingOrder)) stack << child;
    return stack;
}

bool MdiActiveChildKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_.viewport()) {
        // Every sub-window is watched from the moment it joins the area.
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) child->installEventFilter(this);
        } else if (event->type() == QEvent::ChildRemoved && before_.wasActive &&
                   before_.closing == static_cast<QChildEvent*>(event)->child()) {
            // The area is about to activate the next window in the order they were made, and
            // any window it activates rises to the front: the one under goes first.
            if (QMdiSubWindow* under = TopShown(before_.stack, before_.closing)) {
                area_.setActiveSubWindow(under);
            }
        }
        return false;
    }
    auto* child = qobject_cast<QMdiSubWindow*>(watched);
    if (!child || child->mdiArea() != &area_) return false;
    if (event->type() == QEvent::Close) {
        // Seen before the window's own handler, which may still refuse: what stands now is kept
        // until the close has run (a refused one leaves no hide behind to use it).
        before_ = {child, Stack(), child == area_.activeSubWindow()};
        QMetaObject::invokeMethod(
            this,
            [this, child = QPointer<QMdiSubWindow>(child)] {
                if (before_.closing == child) before_ = {};
            },
            Qt::QueuedConnection);
    } else if (event->type() == QEvent::Hide && !child->isVisible() && area_.isVisible()) {
        // (A window hidden with the whole main window is no window the user put away.)
        Settle(child);
    }
    return false;
}

QList<QMdiSubWindow*> MdiActiveChildKeeper::Shown(const QList<QPointer<QMdiSubWindow>>& stack,
                                                  const QMdiSubWindow* gone) const {
    QList<QMdiSubWindow*> shown;
    for (const QPointer<QMdiSubWindow>& child : stack) {
        if (child && child != gone && child->isVisible() && child->mdiArea() == &area_) {
            shown << child;
        }
    }
    return shown;
}

QMdiSubWindow* MdiActiveChildKeeper::TopShown(const QList<QPointer<QMdiSubWindow>>& stack,
                                              const QMdiSubWindow* gone) const {
    const QList<QMdiSubWindow*> shown = Shown(stack, gone);
    return shown.isEmpty() ? nullptr : shown.last();
}

void MdiActiveChildKeeper::Settle(QMdiSubWindow* gone) {
    const bool closing = before_.closing == gone;
    const BeforeClose before = closing ? before_ : BeforeClose{gone, Stack(), false};
    if (closing) before_ = {};
    const QList<QMdiSubWindow*> shown = Shown(before.stack, gone);
    QMdiSubWindow* active = area_.activeSubWindow();
    if (active && (active == gone || !active->isVisible())) active = nullptr;
    if (!shown.isEmpty() && (before.wasActive || !active)) area_.setActiveSubWindow(shown.last());
    if (followed_) followed_();
}
