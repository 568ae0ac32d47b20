#include "shell/frmPrivilege.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <algorithm>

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
// What a stored hash may ask for: more rounds would make OK hang, other lengths are no hash of
// ours.
constexpr int kMaxIterations = 1000000;
constexpr qsizetype kMinHashBytes = 16;
constexpr qsizetype kMaxHashBytes = 64;
constexpr qsizetype kMaxSaltBytes = 256;
constexpr int kFirstDelayMs = 1000;
constexpr int kMaxDelayMs = 60000;

// Failed logins since the last accepted one, and how the next attempt waits.
struct LoginThrottle {
    int failures = 0;
    frmPrivilege::Wait wait;
};
// Kept for the whole run on purpose: closing the login or opening another document must not
// start the count again.
LoginThrottle g_throttle;
LoginThrottle& Throttle() { return g_throttle; }

void WaitAfterFailures() {
    LoginThrottle& throttle = Throttle();
    if (throttle.failures == 0) return;
    const int delay = std::min(kMaxDelayMs, kFirstDelayMs << std::min(throttle.failures - 1, 6));
    if (throttle.wait) {
        throttle.wait(delay);
    } else {
        QThread::msleep(delay);
    }
}

// The privilege section of the first system-wide settings file that has one
// (<dir>/VORN-QEX/VORN-QEX.ini for each folder of XDG_CONFIG_DIRS, default /etc/xdg); empty when
// none does. Only an administrator can write there, so it wins over the user's own file.
QList<QPair<QString, QString>> SystemWideSection() {
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        const QString path = dir + QStringLiteral("/VORN-QEX/") + App() + QStringLiteral(".ini");
        if (!QFileInfo(path).isFile()) continue;
        QSettings file(path, QSettings::IniFormat);
        for (const QString& group : file.childGroups()) {
            if (group.compare(Section(), Qt::CaseInsensitive) != 0) continue;
            file.beginGroup(group);
            QList<QPair<QString, QString>> values;
            for (const QString& key : file.childKeys())
                values.append({key, file.value(key).toString()});
            return values;
        }
    }
    return {};
}

QString Get(const QString& key) {
    const QList<QPair<QString, QString>> system = SystemWideSection();
    if (system.isEmpty()) return SettingsStore::GetSetting(App(), Section(), key);
    for (const auto& [name, value] : system) {
        if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
    }
    return QString();
}

// Writes the default pair for a store that has none, so the file shows what is compared.
void EnsureStored() {
    if (!SystemWideSection().isEmpty()) return;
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
    WaitAfterFailures();
    if (Accepts(txtUsername_->text(), txtPassword_->text())) {
        State().PrivilegeMode = true;
        Throttle().failures = 0;
    } else {
        ++Throttle().failures;
    }
    accept();
}

void frmPrivilege::SetWait(Wait wait) { Throttle() = LoginThrottle{0, std::move(wait)}; }

bool frmPrivilege::Accepts(const QString& userName, const QString& password) {
    EnsureStored();
    bool iterationsRead = false;
    const int iterations = Get(IterationsKey()).toInt(&iterationsRead);
    const QByteArray salt = QByteArray::fromHex(Get(SaltKey()).toLatin1());
    const QByteArray stored = QByteArray::fromHex(Get(HashKey()).toLatin1());
    if (!iterationsRead || iterations < 1 || iterations > kMaxIterations ||
        stored.size() < kMinHashBytes || stored.size() > kMaxHashBytes ||
        salt.size() > kMaxSaltBytes) {
        return false;
    }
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
