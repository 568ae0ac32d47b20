#pragma once

#include <QDialog>
#include <functional>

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
    // Whether the pair, upper-cased and not trimmed, is the stored one. A stored iteration
    // count, salt or hash outside what a real one can be accepts nothing (a crafted settings
    // file cannot make OK hang).
    static bool Accepts(const QString& userName, const QString& password);

    // After a failed login the next attempt waits: a second, doubling with every further
    // failure up to a minute. `wait` replaces the real wait (milliseconds); an empty one restores
    // it. Either starts the count of failures again.
    using Wait = std::function<void(int milliseconds)>;
    static void SetWait(Wait wait);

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
