#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "VORN Privilege Mode:": the login that sets PrivilegeMode. The user name and the password's
// salted hash are settings (application "VORN-QEX", section "Privilege Mode"); the defaults are
// written there on first use. A failed login closes silently.
class frmPrivilege final : public QDialog {
    Q_OBJECT

public:
    explicit frmPrivilege(QWidget* parent = nullptr);

    // Shows the login modally; answers PrivilegeMode afterwards.
    static bool Login(QWidget* parent);
    // Whether the pair, upper-cased and not trimmed, is the stored one.
    static bool Accepts(const QString& userName, const QString& password);

    QLineEdit* txtUsername() const { return txtUsername_; }
    QLineEdit* txtPassword() const { return txtPassword_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    void cmdOK_Click();

    QLineEdit* txtUsername_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
