#include "platform/widgets/PaintPending.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Holds the input events that reach any object while it lives (posted ones: the window
// system's own are held back by the event loop's flag) and posts them again when it goes.
class HeldInput final : public QObject {
public:
    HeldInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldInput() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& [receiver, event] : held_) {
            if (receiver) QCoreApplication::postEvent(receiver, event.release());
        }
    }
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!event->isInputEvent()) return false;
        held_.emplace_back(receiver, std::unique_ptr<QEvent>(event->clone()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace

void PaintPending() {
    if (!QCoreApplication::instance()) return;
    const HeldInput held;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
