#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;

// "About VORN-QEX": the program's picture, name, release and build, the maker's lines and the
// legal warning; OK closes it, System Info shows this computer's system information page. It
// opens where it was last closed (centred the first time).
class frmAbout final : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    int16_t TableIndex = -1;

    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblBuild() const { return lblBuild_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdSysInfo() const { return cmdSysInfo_; }

    // System Info: the system information page (frmSystemInfo) over the about box.
    void StartSysInfo();

private:
    void SavePosition();

    QLabel* lblVersion_ = nullptr;
    QLabel* lblBuild_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdSysInfo_ = nullptr;
    bool saved_ = false;
};
