#include "shell/frmPrivilege.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/SharedState.h"
#include "platform/PasswordHash.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/FixedDialog.h"
#include "platform/widgets/SelectAllText.h"

namespace {

QString App() { return QStringLiteral("VORN-QEX"); }
QString Section() { return QStringLiteral("Privilege Mode"); }
QString UserKey() { return QStringLiteral("User Name"); }
QString HashKey() { return QStringLiteral("Password Hash"); }
QString SaltKey() { return QStringLiteral("Password Salt"); }
QString IterationsKey() { return QStringLiteral("Password Iterations"); }

// The pair every installation starts with; only the password's hash is kept.
QString DefaultUser() { return QStringLiteral("OSTREVA"); }
QString DefaultSalt() { return QStringLiteral("6f1c2a9e47b05d38c1e94a7f20d6b853"); }
QString DefaultHash() {
    return QStringLiteral("f88fc6b0ab1e4c0909df1bd4c1d635bab2ded6903ff3d69a57bbe113d2b8a358");
}
constexpr int kIterations = 20000;

QString Get(const QString& key) { return SettingsStore::GetSetting(App(), Section(), key); }

// Writes the default pair for a store that has none, so the file shows what is compared.
void EnsureStored() {
    if (Get(UserKey()).isEmpty()) {
        SettingsStore::SaveSetting(App(), Section(), UserKey(), DefaultUser());
    }
    if (Get(HashKey()).isEmpty()) {
        SettingsStore::SaveSetting(App(), Section(), SaltKey(), DefaultSalt());
        SettingsStore::SaveSetting(App(), Section(), IterationsKey(), QString::number(kIterations));
        SettingsStore::SaveSetting(App(), Section(), HashKey(), DefaultHash());
    }
}

}  // namespace

frmPrivilege::frmPrivilege(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrivilege"));
    setWindowTitle(QStringLiteral("VORN Privilege Mode:"));

    auto* body = new QWidget(this);
    txtUsername_ = new QLineEdit(body);
    txtUsername_->setObjectName(QStringLiteral("txtUsername"));
    txtPassword_ = new QLineEdit(body);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    SelectAllOnFocus(txtUsername_);
    SelectAllOnFocus(txtPassword_);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Username:"), body), 0, 0);
    grid->addWidget(txtUsername_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password:"), body), 1, 0);
    grid->addWidget(txtPassword_, 1, 1);

    const OkCancelButtons buttons = LayOutFixedDialog(this, body, QStringLiteral("&OK"));
    cmdOK_ = buttons.cmdOK;
    cmdOK_->setDefault(true);
    cmdCancel_ = buttons.cmdCancel;
    cmdCancel_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Cancel and Escape leave PrivilegeMode as it was.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    txtUsername_->setFocus();
}

void frmPrivilege::cmdOK_Click() {
    if (Accepts(txtUsername_->text(), txtPassword_->text())) State().PrivilegeMode = true;
    accept();
}

bool frmPrivilege::Accepts(const QString& userName, const QString& password) {
    EnsureStored();
    bool iterationsRead = false;
    const int iterations = Get(IterationsKey()).toInt(&iterationsRead);
    const QByteArray salt = QByteArray::fromHex(Get(SaltKey()).toLatin1());
    const QByteArray stored = QByteArray::fromHex(Get(HashKey()).toLatin1());
    if (!iterationsRead || iterations < 1 || stored.isEmpty()) return false;
    // Both are compared in full, so the time says nothing of which one was wrong.
    const bool userOK =
        ConstantTimeEquals(userName.toUpper().toUtf8(), Get(UserKey()).toUpper().toUtf8());
    const QByteArray typed =
        Pbkdf2Sha256(password.toUpper().toUtf8(), salt, iterations, int(stored.size()));
    const bool passwordOK = ConstantTimeEquals(typed, stored);
    return userOK && passwordOK;
}

bool frmPrivilege::Login(QWidget* parent) {
    frmPrivilege dialog(parent);
    dialog.exec();
    return State().PrivilegeMode;
}
