// The privilege login as a real dialog offscreen on a real main window, with the settings store
// and the administrator's file in temporary folders and scripted prompts.
#include "FileSettingsSupport.h"
#include "shell/SessionObjects.h"

namespace {

// Whether the login's OK may be pressed, and the line that says how long to wait.
bool OKEnabled(const QWidget* login) { return Child<QPushButton>(login, "cmdOK")->isEnabled(); }
QString ShownWait(const QWidget* login) { return Child<QLabel>(login, "lblWait")->text(); }

// The login itself: the pair is compared upper-cased and untrimmed against the stored hash.
// The clock stands still unless a test moves it; an administrator's file, when a test writes
// one, lies in a test folder standing in for its fixed place.
class PrivilegeLogin : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        systemFolder_ = TestEnv::NewTempDir() + "/VORN-QEX";
        QDir().mkpath(systemFolder_);
        systemFile_ = systemFolder_ + "/VORN-QEX.ini";
        previousSystemFile_ = SettingsStore::SystemFile();
        TestEnv::Settings().SetSystemFile(systemFile_);
    }
    void TearDown() override {
        TestEnv::Settings().SetSystemFile(previousSystemFile_);
        ShellTest::TearDown();
    }

    // Tries the pair once the wait of earlier failures is over, as a user who waits.
    bool TryLogin(const QString& user, const QString& password) {
        clock_.Set(Clock::Now().addMSecs(LoginThrottle::RemainingMs()));
        SessionObjects::Current().settings.PrivilegeMode = false;
        LogIn(user, password);
        return frmPrivilege::Login(&W());
    }
    static QString SettingsText() {
        QFile file(SettingsStore::FilePath(QStringLiteral("VORN-QEX")).Text());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    // A privilege section naming `user` and the hash of `password` into the settings file at
    // `path` (replacing whatever is there).
    static void WritePair(const QString& path, const QString& user, const QByteArray& password,
                          int iterations = 1000) {
        QFile::remove(path);
        const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup("Privilege Mode");
        file.setValue("User Name", user);
        file.setValue("Password Salt", QString::fromLatin1(salt.toHex()));
        file.setValue("Password Iterations", QString::number(iterations));
        file.setValue("Password Hash",
                      QString::fromLatin1(Pbkdf2Sha256(password, salt, iterations).toHex()));
    }
    // The administrator's pair SHOPADMIN / brass key in the administrator's file.
    void WriteAdministratorsFile(int iterations = 1000) {
        WritePair(systemFile_, "SHOPADMIN", "BRASS KEY", iterations);
    }
    // The user's own settings naming the default user with a password of their own choosing.
    static void WriteUsersOwnPair() {
        WritePair(SettingsStore::FilePath("VORN-QEX").Text(), "OSTREVA", "MINE");
    }
    // The login as it opens now.
    std::unique_ptr<frmPrivilege> OpenLogin() { return std::make_unique<frmPrivilege>(&W()); }

    ScopedFixedClock clock_{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    QString systemFolder_;
    QString systemFile_;
    SystemPath previousSystemFile_;
};

TEST_F(PrivilegeLogin, TheDefaultPairInAnyCaseUnlocksAndNothingElseDoes) {
    const QString password = DefaultPassword();
    struct Case {
        QString user;
        QString password;
        bool accepted;
    };
    const Case cases[] = {
        {"OSTREVA", password, true},
        {"ostreva", password.toLower(), true},
        {"OsTrEvA", password.left(3) + password.mid(3).toLower(), true},
        {" OSTREVA", password, false},       // not trimmed
        {"OSTREVA", password + " ", false},  // not trimmed
        {"OSTREVA", "", false},              // an empty password
        {"OSTREV", password, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.user + "/" + QString::number(c.password.size())).toStdString());
        EXPECT_EQ(TryLogin(c.user, c.password), c.accepted);
    }
    // The store holds the user name and the hash, never the password.
    const QString stored = SettingsText();
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Privilege Mode", "User Name"), "OSTREVA");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Privilege Mode", "Password Hash").size(), 64);
    EXPECT_FALSE(stored.contains(password, Qt::CaseInsensitive));
}

TEST_F(PrivilegeLogin, AnotherStoredHashMakesItsPasswordTheOneAccepted) {
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QString app = QStringLiteral("VORN-QEX");
    const QString section = QStringLiteral("Privilege Mode");
    SettingsStore::SaveSetting(app, section, "Password Salt", salt.toHex());
    SettingsStore::SaveSetting(app, section, "Password Iterations", "1000");
    SettingsStore::SaveSetting(app, section, "Password Hash",
                               Pbkdf2Sha256("BRASS KEY", salt, 1000).toHex());
    EXPECT_TRUE(TryLogin("OSTREVA", "brass key"));
    EXPECT_FALSE(TryLogin("OSTREVA", DefaultPassword()));
}

TEST_F(PrivilegeLogin, EachFailureGreysOKForALongerWait) {
    // After 1, 2, 3, ... failures in a row.
    const int waits[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (int seconds : waits) {
        SCOPED_TRACE(seconds);
        ASSERT_FALSE(TryLogin("OSTREVA", "WRONG"));
        const QDateTime failed = Clock::Now();
        QSize greyedSize;
        {
            const auto login = OpenLogin();
            EXPECT_FALSE(OKEnabled(login.get()));
            EXPECT_EQ(ShownWait(login.get()),
                      QString("Wait %1 s before the next attempt.").arg(seconds));
            greyedSize = login->sizeHint();
        }
        clock_.Set(failed.addMSecs(seconds * 1000 - 1));
        {
            const auto login = OpenLogin();
            EXPECT_FALSE(OKEnabled(login.get()));
            EXPECT_EQ(ShownWait(login.get()), "Wait 1 s before the next attempt.");
        }
        clock_.Set(failed.addSecs(seconds));
        const auto login = OpenLogin();
        EXPECT_TRUE(OKEnabled(login.get()));
        EXPECT_EQ(ShownWait(login.get()), "");
        // The window keeps its size as the wait ends.
        EXPECT_EQ(login->sizeHint(), greyedSize);
    }
    // An accepted login starts the count again.
    EXPECT_TRUE(TryLogin("OSTREVA", DefaultPassword()));
    EXPECT_TRUE(OKEnabled(OpenLogin().get()));
    EXPECT_FALSE(TryLogin("OSTREVA", "WRONG"));
    EXPECT_EQ(ShownWait(OpenLogin().get()), "Wait 1 s before the next attempt.");
}

TEST_F(PrivilegeLogin, TheWaitOutlastsARestartWithTheUsersSettings) {
    for (int i = 0; i < 3; ++i) ASSERT_FALSE(TryLogin("OSTREVA", "WRONG"));
    clock_.Set(Clock::Now().addSecs(1));
    const QString copied = TestEnv::NewTempDir();
    ASSERT_TRUE(QFile::copy(SettingsStore::FilePath("VORN-QEX").Text(), copied + "/VORN-QEX.ini"));
    struct Case {
        const char* what;
        QString folder;  // the settings the program starts again with
        QString says;    // empty: no wait
    };
    const Case cases[] = {
        {"the user's settings", copied, "Wait 3 s before the next attempt."},
        {"settings deleted", TestEnv::NewTempDir(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnv::Settings().SetFolder(c.folder);
        StartSession();
        const auto login = OpenLogin();
        EXPECT_EQ(OKEnabled(login.get()), c.says.isEmpty());
        EXPECT_EQ(ShownWait(login.get()), c.says);
    }
}

TEST_F(PrivilegeLogin, TheWindowAnswersWhileThePasswordIsChecked) {
    // Enough rounds that the check outlasts the steps below by far.
    WriteAdministratorsFile(200000);
    SessionObjects::Current().settings.PrivilegeMode = false;
    OnDialog<frmPrivilege>([](frmPrivilege& d) {
        QTest::keyClicks(Child<QLineEdit>(&d, "txtUsername"), "shopadmin");
        QTest::keyClicks(Child<QLineEdit>(&d, "txtPassword"), "brass key");
        QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
        // Still there, busy, and taking keys.
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(OKEnabled(&d));
        EXPECT_EQ(d.cursor().shape(), Qt::BusyCursor);
        EXPECT_EQ(ShownWait(&d), "Checking the password...");
        QTest::keyClick(Child<QLineEdit>(&d, "txtUsername"), Qt::Key_End);
        QTest::keyClicks(Child<QLineEdit>(&d, "txtUsername"), "X");
        EXPECT_EQ(Child<QLineEdit>(&d, "txtUsername")->text(), "shopadminX");
    });
    // The pair as it was when OK was pressed.
    EXPECT_TRUE(frmPrivilege::Login(&W()));
}

TEST_F(PrivilegeLogin, CraftedHashParametersAcceptNothing) {
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    struct Case {
        const char* what;
        QString iterations;
        int hashBytes;
    };
    const Case cases[] = {
        {"two thousand million rounds", "2000000000", 32},
        {"a hash of 100 bytes", "1000", 100},
        {"a hash of one byte", "1000", 1},
    };
    const QString app = QStringLiteral("VORN-QEX");
    const QString section = QStringLiteral("Privilege Mode");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore::SaveSetting(app, section, "Password Salt", salt.toHex());
        SettingsStore::SaveSetting(app, section, "Password Iterations", c.iterations);
        // The hash of the password where it can be made quickly, else any bytes of that length.
        const QByteArray hash = c.iterations == "1000"
                                    ? Pbkdf2Sha256("BRASS KEY", salt, 1000, c.hashBytes)
                                    : QByteArray(c.hashBytes, 'x');
        SettingsStore::SaveSetting(app, section, "Password Hash", hash.toHex());
        EXPECT_FALSE(frmPrivilege::Accepts("OSTREVA", "brass key"));
    }
}

TEST_F(PrivilegeLogin, TheEnvironmentNeverMovesTheAdministratorsFile) {
    StandInRoot root;
    WriteAdministratorsFile();
    WriteUsersOwnPair();
    // A folder of the user's own holding a system-wide file with their password.
    const QString own = TestEnv::NewTempDir();
    QDir().mkpath(own + "/VORN-QEX");
    WritePair(own + "/VORN-QEX/VORN-QEX.ini", "OSTREVA", "MINE");
    struct Case {
        const char* what;
        std::optional<QString> dirs;  // XDG_CONFIG_DIRS; none: unset
    };
    const Case cases[] = {
        {"unset", std::nullopt},
        {"empty", ""},
        {"a missing folder", own + "/missing"},
        {"the user's own folder", own},
        {"the user's own folder before the usual one", own + ":/etc/xdg"},
    };
    const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dirs) {
            qputenv("XDG_CONFIG_DIRS", c.dirs->toLocal8Bit());
        } else {
            qunsetenv("XDG_CONFIG_DIRS");
        }
        EXPECT_FALSE(TryLogin("OSTREVA", "mine"));
        EXPECT_TRUE(TryLogin("shopadmin", "brass key"));
    }
    qputenv("XDG_CONFIG_DIRS", before);
    // Without the administrator's file the user's own settings hold.
    QFile::remove(systemFile_);
    EXPECT_TRUE(TryLogin("OSTREVA", "mine"));
}

TEST_F(PrivilegeLogin, AnAdministratorsFileOthersMayChangeRefusesEveryLogin) {
    WriteUsersOwnPair();
    const QString above = QFileInfo(systemFolder_).path();
    const QString link = TestEnv::NewTempDir() + "/VORN-QEX.ini";
    struct Case {
        const char* what;
        std::function<void(StandInRoot&)> arrange;
        QString says;  // after the file's name; empty: the file is trusted
    };
    const Case cases[] = {
        {"the file writable by its group", [&](StandInRoot& r) { r.Own(systemFile_, 0, 0664); },
         "can be changed by others than root.\nAsk your administrator to let only root write "
         "it (chmod go-w " +
             systemFile_ + ")"},
        {"the file writable by all", [&](StandInRoot& r) { r.Own(systemFile_, 0, 0646); },
         "can be changed by others than root"},
        {"the file owned by a user", [&](StandInRoot& r) { r.Own(systemFile_, 1000, 0644); },
         "is not owned by root.\nAsk your administrator to give it to root (chown root " +
             systemFile_ + ")"},
        {"its folder writable by all", [&](StandInRoot& r) { r.Own(systemFolder_, 0, 0777); },
         "lies in the folder " + systemFolder_ + ", which others than root can change"},
        {"a folder above owned by a user", [&](StandInRoot& r) { r.Own(above, 1000, 0755); },
         "lies in the folder " + above + ", which is not owned by root"},
        {"the file unreadable", [&](StandInRoot& r) { r.RefuseReading(systemFile_); },
         "cannot be read: you are not allowed to read it.\nAsk your administrator to let every "
         "user read it (chmod a+r " +
             systemFile_ + ")"},
        {"a link to a file of the user's",
         [&](StandInRoot& r) {
             WritePair(link, "SHOPADMIN", "MINE");
             QFile::remove(systemFile_);
             QFile::link(link, systemFile_);
             r.Own(link, 1000, 0644);
         },
         "is not owned by root"},
        {"a folder above writable by all, sticky as /tmp",
         [&](StandInRoot& r) { r.Own(above, 0, 01777); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInRoot root;
        WriteAdministratorsFile();
        c.arrange(root);
        if (c.says.isEmpty()) {
            EXPECT_FALSE(TryLogin("OSTREVA", "mine"));
            EXPECT_TRUE(TryLogin("shopadmin", "brass key"));
            continue;
        }
        PromptScript prompts;
        const QString message =
            "The privilege login is refused: the administrator's settings "
            "file " +
            systemFile_ + " " + c.says;
        prompts.ExpectMessage(MsgResult::OK, message).ExpectMessage(MsgResult::OK, message);
        EXPECT_FALSE(TryLogin("OSTREVA", "mine"));
        EXPECT_FALSE(TryLogin("shopadmin", "brass key"));
        // Refused before any comparison: no guess was made, so there is no wait.
        EXPECT_EQ(LoginThrottle::Failures(), 0);
    }
}

TEST_F(PrivilegeLogin, AFileOthersMayWriteIsRefusedAsTheSystemReportsIt) {
    WriteAdministratorsFile();
    QFile(systemFile_).setPermissions(QFile(systemFile_).permissions() | QFile::WriteOther);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "The privilege login is refused");
    EXPECT_FALSE(TryLogin("shopadmin", "brass key"));
}

TEST_F(PrivilegeLogin, EscapeLeavesThePrivilegeAsItWas) {
    SessionObjects::Current().settings.PrivilegeMode = true;
    OnDialog<frmPrivilege>([](frmPrivilege& d) {
        QTest::keyClick(Child<QLineEdit>(&d, "txtUsername"), Qt::Key_Escape);
    });
    EXPECT_TRUE(frmPrivilege::Login(&W()));
}

}  // namespace
