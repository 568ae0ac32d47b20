#pragma once

#include <QList>

#include "editors/common/TableEditorWindow.h"

// The Manual Netlists window: blocks of analyzer code lines, each block named in NetList. A
// block name may be used in the Sequence like a tab name, so it may never equal one; a row
// added at the end joins its block; Same (F5) starts a row of the last block; Rename Netlist
// renames a block here and in MAIN's Sequence; the last rows of a block the Sequence names
// cannot be deleted.
class frmCodeTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmCodeTable();
    static TableEditorDescription Describe();
    // The analyzer codes the Command column offers, in list order.
    static const QStringList& CodeList();

    void cmdSame_Click();
    void cmdRename_Click();
    void cmdDelete_Click() override;
    void CutLines() override;

    // Moves the table's last row directly below the last earlier row of its block (names
    // compared exactly); a row of a new name stays at the end.
    void RegroupLastRow();

protected:
    KeyDecision KeyPress(int16_t key) override;
    KeyDownDecision FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    GridDecision BeforeRowColChange() override;
    void AfterUpdate() override;

private:
    // False, after the message, when deleting `rows` would remove every row of a block that
    // MAIN's Sequence names.
    bool MayRemove(const QList<int>& rows);
    void DuplicateName();
};
