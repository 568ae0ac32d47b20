#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/Prompter.h"

class QDialog;
class QWidget;

// The field checks of a settings dialog, run when a box is about to lose the focus to another
// control of the dialog: by Tab, by Enter (where Enter moves like Tab), by a click on a
// control that takes the focus (the Cancel button and the tab strip too), by a mnemonic or by
// the keys that turn a tab page (Ctrl+Tab, Ctrl+Page Up/Down). A
// refused value shows its message (application title), the box's text is selected and the
// focus stays; the click or key that would have moved it is dropped. Escape is left alone, so
// a dialog that cancels on Escape does so without checking.
//
// Mnemonics of the dialog's buttons click at once (not after the pressed look), so what a
// button does has happened when the key returns.
class FocusOutChecks final : public QObject {
public:
    // The refusal's message; empty when the value may leave the box.
    using Check = std::function<QString()>;

    // Watches every control `dialog` holds now. With `enterMovesLikeTab`, Enter in any control
    // but a push button moves the focus on as Tab does; a multi-line box takes the new line
    // first.
    FocusOutChecks(QDialog* dialog, bool enterMovesLikeTab);

    // `check` runs as the box is left; `leave` runs after a check that passed (a box that
    // reformats itself or a read-out that follows it). `icon` is the refusal's icon.
    void Add(QWidget* box, Check check, std::function<void()> leave = {},
             MsgIcon icon = MsgIcon::Exclamation);

    // Runs the check (and on success the leave step) of the box that has the focus; true when
    // the focus may go (also when that box has no check).
    bool LeaveFocusedBox();
    // The same for `box`, wherever the focus is: a refusal gives it the focus.
    bool LeaveBox(QWidget* box) { return Leave(Find(box)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> box;
        Check check;
        std::function<void()> leave;
        MsgIcon icon;
    };
    Entry* Find(QWidget* box);
    // Runs the entry's check and leave step; on a refusal shows it and keeps the focus there.
    bool Leave(Entry* entry);
    // The control a click on `widget` would give the focus to; nullptr when none.
    QWidget* ClickTarget(QWidget* widget) const;
    bool EnterLikeTab(QWidget* widget);

    QDialog* dialog_;
    bool enterMovesLikeTab_;
    QList<Entry> entries_;
    bool checking_ = false;
    bool dropPress_ = false;
    bool dropRelease_ = false;
    bool movingOn_ = false;
};
