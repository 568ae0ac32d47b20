#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "ModelTestFixture.h"
#include "model/CParamList.h"
#include "model/CommSettings.h"
#include "model/UserFolders.h"
#include "platform/Paths.h"

namespace {

class UserFoldersComm : public ModelTest {};

TEST_F(UserFoldersComm, KeysAndDefaults) {
    struct FolderCase {
        UserFolders::Folder folder;
        const char* key;
        QString path;
    };
    const FolderCase folders[] = {
        {UserFolders::Programs, "ProgramsDirectory", Paths::DataDir()},
        {UserFolders::Templates, "TemplatesDirectory", Paths::TemplatesDir()},
        {UserFolders::BackupFiles, "BackupFilesDirectory", Paths::BackupsDir()},
        {UserFolders::Labels, "EJFDirectory", Paths::LabelsDir()},
        {UserFolders::Pid, "PIDDirectory", Paths::PidDir()},
    };
    UserFolders loaded;
    loaded.Load();  // an empty store
    for (const FolderCase& c : folders) {
        EXPECT_EQ(UserFolders::Key(c.folder), QLatin1String(c.key));
        EXPECT_EQ(UserFolders().Path(c.folder), c.path) << c.key;
        EXPECT_EQ(loaded.Path(c.folder), c.path) << c.key;
    }
    EXPECT_TRUE(Paths::DataDir().endsWith(QStringLiteral("/Quarvel Data")));

    struct CommCase {
        CommSettings::Setting setting;
        const char* key;
        Variant start;  // before Load
        const char* read;
    };
    const CommCase comm[] = {
        {CommSettings::Baud, "Baud", Variant(int32_t(9600)), "9600"},  // 38400 needs 32 bits
        {CommSettings::CommPort, "CommPort", Variant(int16_t(1)), "1"},
        {CommSettings::DataBits, "DataBits", Variant(int16_t(8)), "8"},
        {CommSettings::Parity, "Parity", Variant(QStringLiteral("NONE")), "NONE"},
        {CommSettings::StopBits, "StopBits", Variant(int16_t(1)), "1"},
    };
    CommSettings read;
    read.Load();
    for (const CommCase& c : comm) {
        EXPECT_EQ(CommSettings::Key(c.setting), QLatin1String(c.key));
        EXPECT_EQ(CommSettings().Value(c.setting), c.start) << c.key;
        // What Load reads is text, the default written out where the store has none.
        EXPECT_EQ(read.Value(c.setting), Variant(QString::fromLatin1(c.read))) << c.key;
    }
}

TEST_F(UserFoldersComm, SettingsRoundTripThroughARealFile) {
    const QString base = TestEnv::NewTempDir();
    const QString file = SettingsStore::FilePath(QStringLiteral("VORN-QEX"));
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("User Settings/ProgramsDirectory"), base + "/progs");
        ini.setValue(QStringLiteral("Comm Settings/Baud"), QStringLiteral("19200"));
        ini.setValue(QStringLiteral("Comm Settings/Parity"), QStringLiteral("EVEN"));
    }
    UserFolders folders;
    CommSettings comm;
    folders.Load();
    comm.Load();
    EXPECT_EQ(folders.Path(UserFolders::Programs), base + "/progs");
    EXPECT_TRUE(QFileInfo(base + "/progs").isDir());  // made when missing
    EXPECT_EQ(comm.Value(CommSettings::Baud), Variant(QStringLiteral("19200")));
    EXPECT_EQ(comm.Value(CommSettings::Parity), Variant(QStringLiteral("EVEN")));
    EXPECT_EQ(comm.Value(CommSettings::StopBits), Variant(QStringLiteral("1")));

    comm.SetValue(CommSettings::CommPort, Variant(int16_t(3)));
    folders.SetPath(UserFolders::Pid, base + "/pid");
    comm.Save();
    folders.Save();

    UserFolders foldersAgain;
    CommSettings commAgain;
    foldersAgain.Load();
    commAgain.Load();
    EXPECT_EQ(commAgain.Value(CommSettings::CommPort), Variant(QStringLiteral("3")));
    EXPECT_EQ(commAgain.Value(CommSettings::Baud), Variant(QStringLiteral("19200")));
    EXPECT_EQ(foldersAgain.Path(UserFolders::Pid), base + "/pid");
    EXPECT_EQ(foldersAgain.Path(UserFolders::Programs), base + "/progs");
    // Each section holds its five keys and nothing of the document.
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("User Settings"));
    EXPECT_EQ(ini.childKeys().size(), 5);
    ini.endGroup();
    ini.beginGroup(QStringLiteral("Comm Settings"));
    EXPECT_EQ(ini.childKeys().size(), 5);
}

TEST_F(UserFoldersComm, FirstStartCreatesTheDataFolders) {
    QDir(Paths::DataDir()).removeRecursively();
    UserFolders().Load();
    for (const QString& dir : {Paths::DataDir(), Paths::TemplatesDir(), Paths::BackupsDir(),
                               Paths::LabelsDir(), Paths::PidDir()}) {
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    }
}

TEST_F(UserFoldersComm, UnwritableFolderDoesNotStopLoading) {
    const QString file = TestEnv::NewTempDir() + QStringLiteral("/plain");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    SettingsStore::SaveSetting("VORN-QEX", "User Settings", "EJFDirectory", file + "/below");
    UserFolders folders;
    folders.Load();
    EXPECT_EQ(folders.Path(UserFolders::Labels), file + "/below");
}

// The folders and the serial line are the session's: a fresh document finds them as loaded,
// and its parameter list knows none of them.
TEST_F(UserFoldersComm, TheSessionsOnesOutliveTheDocument) {
    const QString base = TestEnv::NewTempDir();
    SettingsStore::SaveSetting("VORN-QEX", "User Settings", "TemplatesDirectory", base);
    SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "CommPort", "4");
    UserFolders folders;
    CommSettings comm;
    folders.Load();
    comm.Load();
    DocumentTestAccess::OpenEmpty();
    EXPECT_EQ(folders.Path(UserFolders::Templates), base);
    EXPECT_EQ(comm.Value(CommSettings::CommPort), Variant(QStringLiteral("4")));
    for (const char* name : {"TemplatesDirectory", "CommPort"}) {
        EXPECT_FALSE(State().ParamList().IsParam(QLatin1String(name), false)) << name;
    }
}

}  // namespace
