#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
template <typename T>
class QFutureWatcher;

// "VORN Privilege Mode:": the login that sets PrivilegeMode. The user name and the password's
// salted hash are settings (application "VORN-QEX", section "Privilege Mode"): the
// administrator's file when it holds that section, else the user's own, where the defaults
// are written on first use. A failed login closes silently; the next attempt waits
// (LoginThrottle), OK greyed and the wait counted down meanwhile. The hash is made on a worker
// thread, so the window answers while it runs.
class frmPrivilege final : public QDialog {
    Q_OBJECT

public:
    explicit frmPrivilege(QWidget* parent = nullptr);
    ~frmPrivilege() override;

    // Shows the login modally; answers PrivilegeMode afterwards.
    static bool Login(QWidget* parent);
    // Whether the pair, upper-cased and not trimmed, is the stored one. A stored iteration
    // count, salt or hash outside what a real one can be accepts nothing (a crafted settings
    // file cannot make OK hang); so does an administrator's file that cannot be trusted.
    static bool Accepts(const QString& userName, const QString& password);

    // The wait still to go before OK may be pressed, or that the password is being checked.

private:
    void cmdOK_Click();
    // Greys OK while a wait after failed logins lasts and says how long it still is.
    void ShowWait();

    QLineEdit* txtUsername_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QLabel* lblWait_ = nullptr;
    QTimer* waitTimer_ = nullptr;
    QFutureWatcher<QByteArray>* checking_ = nullptr;
};
