#pragma once

#include "editors/common/TableEditorWindow.h"

// The Pins window: which wire ends at which connector pin, with the analyzer test point the
// netlist's fixture gives that pin. New rows start in the connector of the last row (F5, F6,
// F7); a missing connector or wire opens its add-new dialog.
class frmPinTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmPinTable();
    static TableEditorDescription Describe();

    // F7: a new row in the last row's connector; F5: with the next pin; F6: with the same pin.
    void cmdNewPin_Click();
    void cmdNextPin_Click();
    void cmdSamePin_Click();

protected:
    bool NumberingKey(int key) override;
    GridDecision BeforeColUpdate(int col, const QString& text) override;
    GridDecision BeforeUpdate() override;
    void GotFocus() override;

private:
    // The last row's text in `col`, or `empty` when the table has no rows.
    QString LastRowText(int col, const QString& empty) const;
    // New Pin with the pin cell filled with `pin`, the cursor then in the Wire column.
    void StartPinRow(const QString& pin);
    // The add-new dialog of a check; the focus comes back to this grid.
    DetailResult AddMissing(int16_t tableIndex, const QString& name);

    // Whether the next grid focus recomputes every netlist's test points: not the first one, nor
    // the one back from a check's add-new dialog.
    bool updateMuxOnFocus_ = false;
};
