/*
 * Records, per side, whether a Ctrl key is held, from the native key symbol of each key press and
 * release the application sees. The session owns the holder of the tracker, and IsDown reads it.
 * Until Track has run, or without an application, every key reads as up.
 */
#include "platform/widgets/KeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include "platform/SessionServices.h"

namespace {

// X11 key symbols of the two Ctrl keys.
constexpr quint32 kControlLeft = 0xffe3;
constexpr quint32 kControlRight = 0xffe4;

// Set from key events by the filter. A side stays down until its release arrives, or until the
// application is deactivated.
class KeyTracker : public QObject {
public:
    bool left = false;
    bool right = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool down = type == QEvent::KeyPress;
            if (key->nativeVirtualKey() == kControlLeft) left = down;
            if (key->nativeVirtualKey() == kControlRight) right = down;
            // A Ctrl release that carries no native symbol cannot be told apart by side, so it
            // clears both sides.
            if (key->key() == Qt::Key_Control && key->nativeVirtualKey() == 0 && !down) {
                left = right = false;
            }
        } else if (type == QEvent::ApplicationDeactivate) {
            // Releases made while another application has the keys never arrive, so both sides are
            // cleared here.
            left = right = false;
        }
        // Passes every event on; the tracker only watches.
        return QObject::eventFilter(watched, event);
    }
};

// The session's tracker (the application's child; it goes with the session).
struct Tracking {
    static constexpr SessionLayer kSessionLayer = SessionLayer::PlatformWidgets;
    QPointer<KeyTracker> tracker;

    Tracking() = default;
    ~Tracking() { delete tracker.data(); }
    Tracking(const Tracking&) = delete;
    Tracking& operator=(const Tracking&) = delete;
};

Tracking& SessionTracking() { return SessionServices::Current().Own<Tracking>(); }

}  // namespace

bool KeyState::IsDown(Key key) {
    const Tracking& tracking = SessionTracking();
    // Null when Track never ran in this session, or when the tracker was destroyed with its parent
    // application.
    if (!tracking.tracker) return false;
    return key == Key::LeftControl ? tracking.tracker->left : tracking.tracker->right;
}

void KeyState::Track() {
    QCoreApplication* app = QCoreApplication::instance();
    Tracking& tracking = SessionTracking();
    // A second call in the same session finds the tracker already there and installs no second
    // filter.
    if (!app || tracking.tracker) return;
    tracking.tracker = new KeyTracker;
    tracking.tracker->setParent(app);
    app->installEventFilter(tracking.tracker);
}
