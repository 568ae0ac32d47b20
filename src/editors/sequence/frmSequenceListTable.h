#pragma once

#include "editors/common/TableEditorWindow.h"

// The Sequence Instruction List window: a read-only view of MAIN's instruction list, the
// commands a sequence step may use with their types, ranges and descriptions.
class frmSequenceListTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmSequenceListTable();
    static TableEditorDescription Describe();

protected:
    KeyDecision KeyPress(int16_t) override { return KeyDecision::Swallow(); }
    KeyDownDecision KeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    KeyDownDecision FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
};
