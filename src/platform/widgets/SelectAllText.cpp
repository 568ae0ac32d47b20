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
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // A mouse click places the caret after the focus event: select once it has.
            QPointer<QWidget> box = qobject_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [box] {
                if (box && box->hasFocus()) SelectAllText(box);
            });
        }
        return false;
    }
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
