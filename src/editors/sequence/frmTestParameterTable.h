#pragma once

#include "editors/common/TableEditorWindow.h"

// The Test Parameters window: MAIN's fixed rows of test values. Only values change here: no
// row is added, inserted or deleted, and the window has no buttons.
class frmTestParameterTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmTestParameterTable();
    static TableEditorDescription Describe();

protected:
    void Loaded() override;
    int32_t CheckCell(int col, const QString& text, const Variant& row) override;
    KeyDecision KeyPress(int16_t key) override;
    void RowColChange() override;
};
