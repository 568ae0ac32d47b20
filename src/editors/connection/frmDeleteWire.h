#pragma once

#include <QDialog>

class QRadioButton;
class TableEditorWindow;

// "Delete Wire": how far the deletion of one wire of a Wires window reaches, just its row or
// also its entries in the pins, splices and components of that window's netlist. The dialog
// does the deletion itself. One instance serves every Wires window; it is hidden, not
// destroyed, between uses, so the option chosen survives a Cancel (OK resets it).
class frmDeleteWire final : public QDialog {
    Q_OBJECT
public:
    // Asks about gridarray row `row` of `window` (a Wires window) modally and deletes on OK.
    static void Run(TableEditorWindow& window, int row);

private:
    explicit frmDeleteWire(QWidget* parent);
    void OKButton_Click();
    // Every entry of `name` in the other tables of the window's netlist.
    void DeleteFromOtherTables(const QString& name);

    QRadioButton* optSingle_;
    QRadioButton* optMulti_;
    TableEditorWindow* window_ = nullptr;
    int row_ = 0;
};
