#include "shell/frmPrivilege.h"

#include <QFutureWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

#include "model/SessionSettings.h"
#include "platform/AdministratorFile.h"
#include "platform/PasswordHash.h"
#include "platform/Prompter.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/FixedDialog.h"
#include "platform/widgets/SelectAllText.h"
#include "shell/LoginThrottle.h"
#include "shell/SessionObjects.h"

namespace {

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
// What a stored hash may ask for: more rounds would keep the check busy for long, other
// lengths are no hash of ours.
constexpr int kMaxIterations = 1000000;
constexpr qsizetype kMinHashBytes = 16;
constexpr qsizetype kMaxHashBytes = 64;
constexpr qsizetype kMaxSaltBytes = 256;

using Values = QList<QPair<QString, QString>>;

// Where the stored pair comes from: the privilege section of the administrator's file when it
// has one, else the user's own settings. An administrator's file that is there but cannot be
// trusted or read gives `refusal` instead: it never hands the lock back to the user's file.
struct StoredPair {
    QString refusal;
    std::optional<Values> system;

    QString Get(const QString& key) const {
        if (!system) return SettingsStore::GetSetting(SettingsStore::kApplication, Section(), key);
        for (const auto& [name, value] : *system) {
            if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
        }
        return QString();
    }
};

QString Refusal(const QString& path, const QString& problem, const QString& remedy) {
    return QStringLiteral("The privilege login is refused: the administrator's settings file ") +
           path + u' ' + problem + QStringLiteral(".\nAsk your administrator to ") + remedy +
           QStringLiteral(", then try again.");
}

StoredPair ReadStoredPair() {
    const SystemPath path = SettingsStore::SystemFile();
    const AdministratorFile::Status status = AdministratorFile::Examine(path);
    if (!status.present) return StoredPair{};
    if (!status.Trusted())
        return StoredPair{Refusal(path.Shown(), status.problem, status.remedy), {}};
    const std::shared_ptr<const SettingsFile> file = SettingsFile::Read(path);
    if (!file) {
        return StoredPair{
            Refusal(path.Shown(), QStringLiteral("is not a settings file that can be read"),
                    QStringLiteral("correct it")),
            {}};
    }
    if (const SettingsFile::Values* values = file->Section(Section())) {
        return StoredPair{QString(), *values};
    }
    return StoredPair{};
}

// Writes the default pair for a user's store that has none, so the file shows what is compared.
void EnsureStored(const StoredPair& stored) {
    if (stored.system) return;
    if (stored.Get(UserKey()).isEmpty()) {
        SettingsStore::SaveSetting(SettingsStore::kApplication, Section(), UserKey(),
                                   DefaultUser());
    }
    if (stored.Get(HashKey()).isEmpty()) {
        SettingsStore::SaveSetting(SettingsStore::kApplication, Section(), SaltKey(),
                                   DefaultSalt());
        SettingsStore::SaveSetting(SettingsStore::kApplication, Section(), IterationsKey(),
                                   QString::number(kIterations));
        SettingsStore::SaveSetting(SettingsStore::kApplication, Section(), HashKey(),
                                   DefaultHash());
    }
}

// One attempt as plain values, so that the hash can be made on a worker thread.
struct Attempt {
    QString refusal;     // not empty: nothing is compared, the box says why
    bool valid = false;  // the stored parameters are within what a real hash can be
    QByteArray typedUser;
    QByteArray storedUser;
    QByteArray password;
    QByteArray salt;
    QByteArray storedHash;
    int iterations = 0;
};

Attempt Prepare(const QString& userName, const QString& password) {
    const StoredPair stored = ReadStoredPair();
    Attempt attempt;
    attempt.refusal = stored.refusal;
    if (!attempt.refusal.isEmpty()) return attempt;
    EnsureStored(stored);
    bool iterationsRead = false;
    attempt.iterations = stored.Get(IterationsKey()).toInt(&iterationsRead);
    attempt.salt = QByteArray::fromHex(stored.Get(SaltKey()).toLatin1());
    attempt.storedHash = QByteArray::fromHex(stored.Get(HashKey()).toLatin1());
    attempt.typedUser = userName.toUpper().toUtf8();
    attempt.storedUser = stored.Get(UserKey()).toUpper().toUtf8();
    attempt.password = password.toUpper().toUtf8();
    attempt.valid =
        iterationsRead && attempt.iterations >= 1 && attempt.iterations <= kMaxIterations &&
        attempt.storedHash.size() >= kMinHashBytes && attempt.storedHash.size() <= kMaxHashBytes &&
        attempt.salt.size() <= kMaxSaltBytes;
    return attempt;
}

QByteArray HashTyped(const Attempt& attempt) {
    return Pbkdf2Sha256(attempt.password, attempt.salt, attempt.iterations,
                        int(attempt.storedHash.size()));
}

bool Matches(const Attempt& attempt, const QByteArray& typedHash) {
    if (!attempt.valid) return false;
    // Both are compared in full, so the time says nothing of which one was wrong.
    const bool userOK = ConstantTimeEquals(attempt.typedUser, attempt.storedUser);
    const bool passwordOK = ConstantTimeEquals(typedHash, attempt.storedHash);
    return userOK && passwordOK;
}

QString WaitText(qint64 seconds) {
    return QStringLiteral("Wait %1 s before the next attempt.").arg(seconds);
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
    lblWait_ = new QLabel(body);
    lblWait_->setObjectName(QStringLiteral("lblWait"));
    // Room for the longest text even when empty, so the fixed window keeps its size.
    lblWait_->setMinimumSize(lblWait_->fontMetrics().horizontalAdvance(WaitText(60)),
                             lblWait_->fontMetrics().height());
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Username:"), body), 0, 0);
    grid->addWidget(txtUsername_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password:"), body), 1, 0);
    grid->addWidget(txtPassword_, 1, 1);
    grid->addWidget(lblWait_, 2, 0, 1, 2);

    const OkCancelButtons buttons = LayOutFixedDialog(this, body, QStringLiteral("&OK"));
    cmdOK_ = buttons.cmdOK;
    cmdOK_->setDefault(true);
    auto* cmdCancel = buttons.cmdCancel;
    cmdCancel->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Cancel and Escape leave PrivilegeMode as it was, also while the password is checked.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtUsername_->setFocus();

    waitTimer_ = new QTimer(this);
    waitTimer_->setSingleShot(true);
    connect(waitTimer_, &QTimer::timeout, this, [this] { ShowWait(); });
    ShowWait();
}

// A check still running finishes on its own; its result is dropped with the watcher.
frmPrivilege::~frmPrivilege() = default;

void frmPrivilege::ShowWait() {
    if (checking_) return;
    const qint64 remaining = LoginThrottle::RemainingMs();
    cmdOK_->setEnabled(remaining == 0);
    if (remaining == 0) {
        lblWait_->clear();
        return;
    }
    const qint64 seconds = (remaining + 999) / 1000;
    lblWait_->setText(WaitText(seconds));
    // Again when the shown second has passed.
    waitTimer_->start(int(remaining - (seconds - 1) * 1000));
}

void frmPrivilege::cmdOK_Click() {
    if (checking_ || LoginThrottle::RemainingMs() > 0) return;
    const Attempt attempt = Prepare(txtUsername_->text(), txtPassword_->text());
    if (!attempt.refusal.isEmpty()) {
        MsgBox(attempt.refusal, MsgButtons::OKOnly, MsgIcon::Critical);
        reject();
        return;
    }
    auto conclude = [this](const Attempt& done, const QByteArray& typedHash) {
        if (Matches(done, typedHash)) {
            SessionObjects::Current().settings.PrivilegeMode = true;
            LoginThrottle::RecordSuccess();
        } else {
            LoginThrottle::RecordFailure();
        }
        accept();
    };
    if (!attempt.valid) return conclude(attempt, QByteArray());
    cmdOK_->setEnabled(false);
    lblWait_->setText(QStringLiteral("Checking the password..."));
    setCursor(Qt::BusyCursor);
    checking_ = new QFutureWatcher<QByteArray>(this);
    connect(checking_, &QFutureWatcherBase::finished, this, [this, attempt, conclude] {
        unsetCursor();
        const QByteArray typedHash = checking_->result();
        conclude(attempt, typedHash);
    });
    // Only the attempt's own copies of the texts reach the worker thread.
    checking_->setFuture(QtConcurrent::run(&HashTyped, attempt));
}

bool frmPrivilege::Accepts(const QString& userName, const QString& password) {
    const Attempt attempt = Prepare(userName, password);
    if (!attempt.refusal.isEmpty() || !attempt.valid) return false;
    return Matches(attempt, HashTyped(attempt));
}

bool frmPrivilege::Login(QWidget* parent) {
    frmPrivilege dialog(parent);
    dialog.exec();
    return SessionObjects::Current().settings.PrivilegeMode;
}
