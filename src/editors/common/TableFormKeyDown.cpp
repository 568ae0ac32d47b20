#include "editors/common/TableFormKeyDown.h"

#include "model/modGlobals.h"

KeyDownDecision TableFormKeyDown(ITableForm& form, int key, Qt::KeyboardModifiers shift) {
    (void)form;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The grid never gets Enter, wherever the focus is in the window.
        return KeyDownDecision::Pass(shift & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab);
    }
    // With a modifier the 4 does nothing: clearing the mark would let unsaved edits go without
    // the save question.
    if (key == Qt::Key_4 && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                       Qt::KeypadModifier))) {
        SetModified(true);
    }
    return KeyDownDecision::Pass(key);
}
