#pragma once

#include <QDialog>

#include "platform/SerialLink.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "VORN Settings": the per-user working folders and the serial port, read from the settings
// store at opening and saved there on OK (the document is not touched). Each COM option comes
// with the device it stands for. Esc cancels; Enter moves like Tab.
class frmVornSettings final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFolders = 5;
    static constexpr int kPorts = SerialLink::kPorts;

    explicit frmVornSettings(QWidget* parent = nullptr);

protected:
    void reject() override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdSelectDirectory_Click(int index);
    void tabSetup_Click(int index);

    QTabWidget* tabSetup_ = nullptr;
    QLineEdit* txtDirectory_[kFolders + 1] = {};
    QLineEdit* txtTempDir_ = nullptr;
    QRadioButton* optComPort_[kPorts + 1] = {};
    QComboBox* cboDevice_[kPorts + 1] = {};
    QRadioButton* rad2400Baud_ = nullptr;
    QRadioButton* rad4800Baud_ = nullptr;
    QRadioButton* rad9600Baud_ = nullptr;
    QRadioButton* rad38400Baud_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
