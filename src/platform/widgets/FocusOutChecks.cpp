/*
 * Acts as an event filter on every widget the dialog holds when it is built, catching focus-moving
 * keys, clicks, mouse focus-outs and shortcuts, and runs the check of the box about to lose the
 * focus before the move happens. Leave runs one entry's check and leave step, and checking_ stops
 * the message box's own focus traffic from starting a second check. A refused press is swallowed
 * with its release through dropPress_ and dropRelease_. movingOn_ lets the Tab synthesized for
 * Enter pass, because its check has already run.
 */
#include "platform/widgets/FocusOutChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

#include "platform/widgets/SelectAllText.h"

FocusOutChecks::FocusOutChecks(QDialog* dialog, bool enterMovesLikeTab)
    : QObject(dialog), dialog_(dialog), enterMovesLikeTab_(enterMovesLikeTab) {
    for (QWidget* child : dialog->findChildren<QWidget*>()) child->installEventFilter(this);
}

void FocusOutChecks::Add(QWidget* box, Check check, std::function<void()> leave, MsgIcon icon) {
    entries_.append(Entry{box, std::move(check), std::move(leave), icon});
}

FocusOutChecks::Entry* FocusOutChecks::Find(QWidget* box) {
    if (!box) return nullptr;
    for (Entry& entry : entries_) {
        if (entry.box == box) return &entry;
    }
    return nullptr;
}

bool FocusOutChecks::LeaveFocusedBox() { return Leave(Find(QApplication::focusWidget())); }

bool FocusOutChecks::Leave(Entry* entry) {
    // Passes when called during a check, when the box has no entry, or when the QPointer has gone
    // null because the box was deleted.
    if (checking_ || !entry || !entry->box) return true;
    QWidget* box = entry->box;
    checking_ = true;
    const QString message = entry->check ? entry->check() : QString();
    if (!message.isEmpty()) {
        // checking_ stays set while the modal message runs, so the focus changes it causes are not
        // checked again.
        MsgBox(message, MsgButtons::OKOnly, entry->icon);
        checking_ = false;
        // The text is selected and the focus taken back only after the message has closed and
        // checking_ is cleared.
        SelectAllText(box);
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (entry->leave) entry->leave();
    checking_ = false;
    return true;
}

QWidget* FocusOutChecks::ClickTarget(QWidget* widget) const {
    // Walks up from the clicked widget to the dialog. A disabled ancestor or a separate window
    // means no target; otherwise the first tab bar or click-focus widget is the target.
    for (QWidget* w = widget; w && w != dialog_; w = w->parentWidget()) {
        if (!w->isEnabled()) return nullptr;
        if (qobject_cast<QTabBar*>(w)) return w;
        if (w->focusPolicy() & Qt::ClickFocus) return w;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

bool FocusOutChecks::EnterLikeTab(QWidget* widget) {
    if (!LeaveFocusedBox()) return true;
    // A multi-line box takes its new line before the focus moves on.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        // Enter itself is consumed here, so the line break is inserted by hand before moving on.
        plain->textCursor().insertBlock();
    } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        text->textCursor().insertBlock();
    }
    movingOn_ = true;
    // The Tab goes to the same widget so that its own focus-chain handling moves the focus;
    // movingOn_ keeps this filter from checking again.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &tab);
    movingOn_ = false;
    // The Enter is consumed whether the check passed or failed.
    return true;
}

bool FocusOutChecks::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* focus = QApplication::focusWidget();
    switch (event->type()) {
        case QEvent::KeyPress: {
            if (widget != focus) return false;  // the same key passed on to a parent
            auto* key = static_cast<QKeyEvent*>(event);
            // The keypad modifier is ignored, so the keypad's Enter counts as plain Enter.
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier));
            const bool tabKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tabKey && plain) {
                if (movingOn_) return false;
                return !LeaveFocusedBox();
            }
            // A tab page turned by keys hides the box as surely as a click on the tab strip.
            const bool pageKey =
                tabKey || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
            if (pageKey && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
                return !LeaveFocusedBox();
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                mods == Qt::NoModifier && enterMovesLikeTab_ &&
                !qobject_cast<QPushButton*>(widget)) {
                return EnterLikeTab(widget);
            }
            return false;
        }
        case QEvent::FocusOut: {
            // A click on a control that takes the focus has moved it before the press arrives:
            // the check runs now, and a refusal takes the focus back and drops that press.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) return false;
            Entry* entry = Find(widget);
            if (!entry || checking_) return false;
            if (!Leave(entry)) {
                // The press that follows this focus-out is swallowed; the zero-delay timer clears
                // the flag if no press arrives.
                dropPress_ = true;
                QTimer::singleShot(0, this, [this] { dropPress_ = false; });
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            dropRelease_ = false;
            if (dropPress_) {
                dropPress_ = false;
                dropRelease_ = true;
                return true;
            }
            QWidget* target = ClickTarget(widget);
            // Nothing is checked when the click reaches no focus-taking control, the focused
            // widget has no check, or the focus stays in the same box or one of its children.
            if (!target || !Find(focus) || target == focus || focus->isAncestorOf(target)) {
                return false;
            }
            if (LeaveFocusedBox()) return false;
            // The release of a swallowed press is swallowed too, so the control under it does not
            // act.
            dropRelease_ = true;
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!dropRelease_) return false;
            dropRelease_ = false;
            return true;
        case QEvent::Shortcut: {
            if (static_cast<QShortcutEvent*>(event)->isAmbiguous()) return false;
            // When the mnemonic belongs to another widget, the focused box is checked first, and a
            // refusal consumes the shortcut.
            if (focus != widget && !LeaveFocusedBox()) return true;
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (!button || !button->isEnabled()) return false;
            // A direct click skips the pressed look, so the button's action has finished when the
            // key event returns.
            if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
        default:
            return false;
    }
}
