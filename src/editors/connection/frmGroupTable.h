#pragma once

#include "editors/connection/ColorColumnWindow.h"

// The Groups window: one row per connector pin put into a group, with the group's wire colours
// (colour columns). Group numbers come from Next (F5) and Same (F6); a group typed into a row
// brings the colours of that group's first row; moving from Pin into an empty Base Color
// proposes the base colour of the group's last row; empty colours show as "(none)".
class frmGroupTable final : public ColorColumnWindow {
    Q_OBJECT
public:
    // Posted when the cursor moves from Pin into a Base Color without a colour.
    static constexpr int kLastColorMessage = 8;

    frmGroupTable();
    ~frmGroupTable() override;
    static TableEditorDescription Describe();

protected:
    int32_t CheckCell(int col, const QString& text, const Variant& row) override;

    void RowColChange() override;
    // Every refusal the grid reports beeps.
    GridDecision Error() override;
    void PostEvent(int message) override;

private:
    // The colours of the first row of `group` into the edited row.
    void CopyGroupColors(const QString& group);
    // Message 8: the base colour of the group's last row, left open for the user.
    void ProposeLastColor();

    int col_ = 0;  // the current column as of the last cursor move
};
