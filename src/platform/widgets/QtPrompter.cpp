/*
 * Shows a message box request as a QMessageBox over the active window and maps the button that
 * closed it back to the program's answer. ToStandard and ToIcon translate the program's enums into
 * Qt's.
 */
#include "platform/widgets/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/widgets/FixedDialog.h"

namespace {

QMessageBox::StandardButton ToStandard(MsgResult button) {
    switch (button) {
        case MsgResult::OK:
            return QMessageBox::Ok;
        case MsgResult::Cancel:
            return QMessageBox::Cancel;
        case MsgResult::Abort:
            return QMessageBox::Abort;
        case MsgResult::Retry:
            return QMessageBox::Retry;
        case MsgResult::Ignore:
            return QMessageBox::Ignore;
        case MsgResult::Yes:
            return QMessageBox::Yes;
        case MsgResult::No:
            return QMessageBox::No;
    }
    // Reached only by a value outside the listed cases, which falls back to Ok.
    return QMessageBox::Ok;
}

QMessageBox::Icon ToIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    // MsgIcon::None and any unlisted value both end without an icon.
    return QMessageBox::NoIcon;
}

}  // namespace

MsgResult QtPrompter::ShowMessage(const MessageBoxRequest& request) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setIcon(ToIcon(request.icon));
    const int count = ButtonCount(request.buttons);
    // Buttons are counted from 1, as defaultButton counts them, so defaultButton 2 makes the
    // second added button the default.
    for (int i = 1; i <= count; ++i) {
        QAbstractButton* button = box.addButton(ToStandard(ButtonAt(request.buttons, i)));
        if (i == request.defaultButton) box.setDefaultButton(static_cast<QPushButton*>(button));
    }
    // The escape answer's button is looked up after all buttons exist, so Escape ends the box as
    // that button would.
    if (auto escape = EscapeAnswer(request.buttons)) {
        box.setEscapeButton(box.button(ToStandard(*escape)));
    }
    KeepTitleWhole(&box);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The answer is the first request button whose standard button is the clicked one.
    for (int i = 1; i <= count; ++i) {
        const MsgResult result = ButtonAt(request.buttons, i);
        if (clicked && clicked == box.button(ToStandard(result))) return result;
    }
    // Closed without a button (only possible where an escape answer exists).
    return EscapeAnswer(request.buttons).value_or(ButtonAt(request.buttons, request.defaultButton));
}

void QtPrompter::Beep() { QApplication::beep(); }
