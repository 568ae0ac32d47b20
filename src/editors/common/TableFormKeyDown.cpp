#include "editors/common/TableFormKeyDown.h"

KeyDownDecision TableFormKeyDown(ITableForm& form, int key, Qt::KeyboardModifiers shift) {
    (void)form;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The grid never gets Enter, wherever the focus is in the window.
        return KeyDownDecision::Pass(shift & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab);
    }
    return KeyDownDecision::Pass(key);
}
