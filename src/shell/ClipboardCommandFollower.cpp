/*
 * Folds every request to refresh Cut, Copy and Paste into one queued call of update_: Follow sets
 * pending_ and posts Run, and further requests are dropped until Run clears it. Requests come from
 * clipboard changes, subwindow activation and, through an application-wide event filter, key
 * releases, mouse releases and double clicks. While held_ is set, no request is posted and a
 * posted Run does nothing; releasing the hold asks once more.
 */
#include "shell/ClipboardCommandFollower.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

#include "platform/ClipboardChanges.h"

ClipboardCommandFollower::ClipboardCommandFollower(QMdiArea& area, std::function<void()> update,
                                                   QObject* parent)
    : QObject(parent), update_(std::move(update)) {
    connect(&ClipboardChanges::Current(), &ClipboardChanges::Changed, this, [this] { Follow(); });
    connect(&area, &QMdiArea::subWindowActivated, this, [this] { Follow(); });
    // A selection changes only by a key or the mouse (or the command they start).
    QCoreApplication::instance()->installEventFilter(this);
}

ClipboardCommandFollower::~ClipboardCommandFollower() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void ClipboardCommandFollower::Follow() {
    if (pending_ || held_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Run(); }, Qt::QueuedConnection);
}

void ClipboardCommandFollower::SetHeld(bool held) {
    held_ = held;
    if (!held_) Follow();
}

void ClipboardCommandFollower::Run() {
    // Cleared first, so a Follow made inside update_ posts another run.
    pending_ = false;
    if (!held_) update_();
}

bool ClipboardCommandFollower::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            Follow();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
