#pragma once

#include "editors/common/TableEditorWindow.h"

// The Splices window: one row per wire joined in a splice, numbered by Next (F5) and Same (F6).
class frmSpliceTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmSpliceTable();
    static TableEditorDescription Describe();
};
