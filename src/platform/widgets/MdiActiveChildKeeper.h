#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

// Keeps a window of an MDI area active while any shows, as the desktop's own MDI programs do:
// when the active sub-window closes or hides, the shown one right under it in stacking order
// becomes active, with the keys, and the others keep their order; never one further back, never
// none. Whatever moved on the way (the focus leaving a closing window for the next in its chain
// activates that one, and raises it) is put back as the user had it.
class MdiActiveChildKeeper final : public QObject {
public:
    // `followed` runs after a sub-window closed or hid, once the activation is settled, for what
    // shows the active window (the status bar).
    MdiActiveChildKeeper(QMdiArea& area, std::function<void()> followed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What stood before a close began: the area's sub-windows, bottom to top, and whether the
    // closing one was the active one.
    struct BeforeClose {
        QPointer<QMdiSubWindow> closing;
        QList<QPointer<QMdiSubWindow>> stack;
        bool wasActive = false;
    };

    QList<QPointer<QMdiSubWindow>> Stack() const;
    // The windows of `stack` that show, bottom to top, `gone` left out; the top one of them.
    QList<QMdiSubWindow*> Shown(const QList<QPointer<QMdiSubWindow>>& stack,
                                const QMdiSubWindow* gone) const;
    QMdiSubWindow* TopShown(const QList<QPointer<QMdiSubWindow>>& stack,
                            const QMdiSubWindow* gone) const;
    // After `gone` closed or hid.
    void Settle(QMdiSubWindow* gone);

    QMdiArea& area_;
    std::function<void()> followed_;
    BeforeClose before_;
};
