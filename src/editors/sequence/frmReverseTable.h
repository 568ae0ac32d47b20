#pragma once

#include "editors/common/TableEditorWindow.h"

// The Reversible Pairs window: numbered pairs of connector pins. Each cell is checked with the
// rest of its row (the table's pair rules need the other end), and a new row must name both
// ends before the cursor leaves them.
class frmReverseTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmReverseTable();
    static TableEditorDescription Describe();

protected:
    int32_t CheckCell(int col, const QString& text, const Variant& row) override;
};
