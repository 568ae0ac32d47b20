#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The netlist name dialog: "New Netlist" (with the choice of a fixture linked to MAIN or of
// its own) or "Rename Netlist". Typed keys go through the netlist name filter; Cancel and
// Escape empty the box, so the answer is "".
class frmRenameNetlist final : public QDialog {
    Q_OBJECT

public:
    explicit frmRenameNetlist(QWidget* parent = nullptr);

    // The name typed, trimmed ("" after Cancel); `linkToMain` is the "Link to MAIN" choice.
    static QString AddNetlist(QWidget* parent, const QString& proposal, bool& linkToMain);
    // The new name, trimmed; "" when cancelled, left empty or unchanged (any letter case).
    static QString RenameNetlist(QWidget* parent, const QString& oldName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdCancel_Click();
    // Shows the dialog modally with `text` in the box, all of it selected.
    void Ask(const QString& text);

    QLineEdit* txtNetlist_ = nullptr;
    QLabel* lblInstructions_ = nullptr;
    QGroupBox* frmOption_ = nullptr;
    QRadioButton* optMain_ = nullptr;
};
