#pragma once

#include "editors/common/TableEditorWindow.h"

// The Wire Colors window: the document's colour numbers and names, always MAIN's colour table
// whatever tab is current. No buttons; at most 128 colours.
class frmColorTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmColorTable();
    static TableEditorDescription Describe();

    void Unload() override;

protected:
    // The 128-colour limit on any Number commit, then the table's own check (with its box).
    int32_t CheckCell(int col, const QString& text, const Variant& row) override;
    void Loaded() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Back to the table the window was made for once it no longer shows MAIN's.
    void RestoreOwnTable();

    CTable* ownTable_ = nullptr;  // while the window shows MAIN's table in place of its own
};
