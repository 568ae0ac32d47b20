#pragma once

#include <QDialog>

class FocusOutChecks;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class frmMDImain;

// "File Settings": the open document's options (netlist method, allowed table features, first
// test point, compiler and analyzer settings), read from the parameter list at opening and
// written back on OK. Restricted options follow their "...Allowed" parameters unless a
// privilege login (&H) unlocks them. Esc cancels without checking; Enter moves like Tab.
class frmSettings final : public QDialog {
    Q_OBJECT

public:
    explicit frmSettings(frmMDImain& main);

    // The restricted options, in the order their allow flags are written.
    static constexpr int kRestricted = 7;

protected:
    void reject() override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdHotkey_Click();
    void chkSwitches_Click();
    void chkManualNet_Click(bool checked);
    void optSwitchType_Click(int index);
    void tabSetup_Click(int index);
    void SelectSwitchType(int type);
    int SelectedSwitchType() const;
    bool SwitchesExist() const;
    void ShowResistance();
    void AddChecks();

    frmMDImain& main_;
    QTabWidget* tabSetup_ = nullptr;
    QRadioButton* optWires_ = nullptr;
    QRadioButton* optGroup_ = nullptr;
    QLineEdit* txtStartLocationTestPoint_ = nullptr;
    QCheckBox* options_[kRestricted] = {};
    QCheckBox* allowBoxes_[kRestricted] = {};
    QCheckBox* chkManualNet_ = nullptr;
    QCheckBox* chkSwitches_ = nullptr;
    QCheckBox* chkSequential_ = nullptr;
    QCheckBox* chkCompiler_ = nullptr;
    QRadioButton* optSwitchType_[4] = {};  // 1..3
    QLineEdit* txtDwellTime_ = nullptr;
    QLineEdit* txtTestVoltage_ = nullptr;
    QLineEdit* txtTestCurrent_ = nullptr;
    QLineEdit* txtThreshold_ = nullptr;
    QLineEdit* txtTestResistance_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdHotkey_ = nullptr;
    FocusOutChecks* checks_ = nullptr;
};
