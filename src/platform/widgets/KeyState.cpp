#include "platform/widgets/KeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

namespace {

// X11 key symbols of the two Ctrl keys.
constexpr quint32 kControlLeft = 0xffe3;
constexpr quint32 kControlRight = 0xffe4;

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
            if (key->key() == Qt::Key_Control && key->nativeVirtualKey() == 0 && !down) {
                left = right = false;
            }
        } else if (type == QEvent::ApplicationDeactivate) {
            left = right = false;
        }
        return QObject::eventFilter(watched, event);
    }
};

KeyTracker* g_tracker = nullptr;
std::function<bool(KeyState::Key)> g_probe;

}  // namespace

bool KeyState::IsDown(Key key) {
    if (g_probe) return g_probe(key);
    if (!g_tracker) return false;
    return key == Key::LeftControl ? g_tracker->left : g_tracker->right;
}

void KeyState::Track() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_tracker) return;
    g_tracker = new KeyTracker;
    g_tracker->setParent(app);
    QObject::connect(g_tracker, &QObject::destroyed, [] { g_tracker = nullptr; });
    app->installEventFilter(g_tracker);
}

void KeyState::SetProbe(std::function<bool(Key)> probe) { g_probe = std::move(probe); }
