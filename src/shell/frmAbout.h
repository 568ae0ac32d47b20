#pragma once

#include <QDialog>
#include <cstdint>

// "About VORN-QEX": the program's picture, name, release and build, the maker's lines and the
// legal warning; OK closes it, System Info shows this computer's system information page. It
// opens where it was last closed (centred the first time).
class frmAbout final : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    int16_t TableIndex = -1;

    // System Info: the system information page (frmSystemInfo) over the about box.
    void StartSysInfo();

private:
    void SavePosition();

    bool saved_ = false;
};
