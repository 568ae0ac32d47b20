#include "platform/widgets/SelectAllText.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

class SelectAllFilter final : public QObject {
public:
    explicit SelectAllFilter(QWidget* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        switch (event->type()) {
            case QEvent::FocusIn: {
                // A mouse click places the caret after the focus event: select once it has.
                pending_ = true;
                QTimer::singleShot(0, this, [this] { SelectIfPending(); });
                break;
            }
            case QEvent::KeyPress:
            case QEvent::InputMethod:
                // A key that came before that step (a click and typing in one burst) must not
                // be swallowed by the selection that follows it: select first, then type.
                SelectIfPending();
                break;
            case QEvent::FocusOut:
                pending_ = false;
                break;
            default:
                break;
        }
        return false;
    }

private:
    void SelectIfPending() {
        if (!pending_) return;
        pending_ = false;
        if (box_ && box_->hasFocus()) SelectAllText(box_);
    }

    QPointer<QWidget> box_;
    bool pending_ = false;
};

}  // namespace

void SelectAllText(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        if (combo->lineEdit()) combo->lineEdit()->selectAll();
    } else if (auto* text = qobject_cast<QTextEdit*>(box)) {
        text->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->selectAll();
    }
}

void SelectAllOnFocus(QWidget* box) {
    if (!box) return;
    box->installEventFilter(new SelectAllFilter(box));
}
