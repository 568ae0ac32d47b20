/*
 * Tests how the program's user folders and serial settings are read from and written to the
 * settings store kept under the VORN-QEX name. LoadUserFolders and LoadCommSettings fill a
 * UserFolders or CommSettings from the store, using defaults where it holds nothing.
 * SaveUserFolders and SaveCommSettings write those values back. The round-trip test seeds the INI
 * file directly with QSettings, loads it, saves changes and loads again. Other tests check where
 * the system folders resolve, that loading creates the data folders and survives a folder that
 * cannot be made, and that loaded values do not become document parameters.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "ModelTestFixture.h"
#include "model/CParamList.h"
#include "model/CommSettings.h"
#include "model/UserFolders.h"
#include "platform/Paths.h"
#include "platform/SettingsLocation.h"
#include "platform/SettingsStore.h"
#include "shell/modSystemFolders.h"
#include "shell/modUserSettings.h"
#include "stdfile/RegistrationFile.h"

namespace {

// Adds nothing to ModelTest; every test here runs in that fixture's environment.
class UserSettings : public ModelTest {};

// The program's folder in each folder the system gives the user or the administrator bears the
// program's name; the compiler library that no registration names is looked for beside the
// executable when the program folder of support files has none.
TEST_F(UserSettings, TheProgramsFoldersBearItsName) {
    // The expected folder is the program name joined onto the folder an XDG variable names; for
    // example, XDG_CACHE_HOME=/tmp/c gives /tmp/c/VORN-QEX.
    const auto in = [](const char* variable) {
        return SystemPath::FromNative(qgetenv(variable)).Join(QStringLiteral("VORN-QEX"));
    };
    const SystemFolders found = FindSystemFolders();
    EXPECT_EQ(found.runtime, in("XDG_RUNTIME_DIR"));
    EXPECT_EQ(found.cache, in("XDG_CACHE_HOME"));
    // The program folder comes from the executable's own location, not from any environment
    // variable.
    EXPECT_EQ(found.program, SystemPath(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(SettingsLocation::DefaultFolder(), in("XDG_CONFIG_HOME"));
    EXPECT_EQ(SettingsLocation::DefaultSystemFile().Text(),
              QStringLiteral("/etc/xdg/VORN-QEX/VORN-QEX.ini"));
    // The variable is saved and then unset, so RegistrationFile::Path must fall back to the file
    // in the config folder.
    const QByteArray registry = qgetenv("WVCOMP_REGISTRY");
    qunsetenv("WVCOMP_REGISTRY");
    // Path returns a std::string, so the comparison is made on the native bytes of the expected
    // path.
    EXPECT_EQ(QByteArray::fromStdString(RegistrationFile::Path()),
              in("XDG_CONFIG_HOME").Join(QStringLiteral("WVComp.reg.ini")).Native());
    // The variable is restored only when it held a non-empty value.
    if (!registry.isEmpty()) qputenv("WVCOMP_REGISTRY", registry);
}

// An empty store gives every default: the folders as made, the serial line as text.
TEST_F(UserSettings, AnEmptyStoreGivesTheDefaults) {
    UserFolders folders;
    // Labels is moved away from its default first, so the loop shows that loading from an empty
    // store resets it rather than keeping what was set.
    folders.SetPath(UserFolders::Labels, SystemPath(QStringLiteral("/elsewhere")));
    LoadUserFolders(folders);
    // Each folder kind is visited by index from 0 to kCount-1, and its key is streamed so that a
    // failure names it.
    for (int i = 0; i < UserFolders::kCount; ++i) {
        const auto folder = UserFolders::Folder(i);
        EXPECT_EQ(folders.Path(folder), UserFolders::DefaultPath(folder))
            << UserFolders::Key(folder).toStdString();
    }

    struct CommCase {
        CommSettings::Setting setting;
        const char* read;
    };
    // Each setting is paired with the text an empty store yields; CommPort, for example, reads
    // back as the string "1", not the number 1.
    const CommCase comm[] = {
        {CommSettings::Baud, "9600"},  {CommSettings::CommPort, "1"},
        {CommSettings::DataBits, "8"}, {CommSettings::Parity, "NONE"},
        {CommSettings::StopBits, "1"},
    };
    CommSettings read;
    LoadCommSettings(read);
    for (const CommCase& c : comm) {
        // What is read is text, the default written out where the store has none.
        EXPECT_EQ(read.Value(c.setting), Variant(QString::fromLatin1(c.read)))
            << CommSettings::Key(c.setting).toStdString();
    }
}

TEST_F(UserSettings, RoundTripThroughARealFile) {
    const QString base = TestEnv::NewTempDir();
    // This is the file the store itself uses for the program name, so writing it with QSettings
    // seeds values without going through the code under test.
    const QString file = SettingsStore::FilePath(QStringLiteral("VORN-QEX")).Text();
    {
        // The QSettings object is destroyed when the block ends, which flushes these values to
        // disk before loading reads them.
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("User Settings/ProgramsDirectory"), base + "/progs");
        ini.setValue(QStringLiteral("Comm Settings/Baud"), QStringLiteral("19200"));
        ini.setValue(QStringLiteral("Comm Settings/Parity"), QStringLiteral("EVEN"));
    }
    UserFolders folders;
    CommSettings comm;
    LoadUserFolders(folders);
    LoadCommSettings(comm);
    EXPECT_EQ(folders.Path(UserFolders::Programs).Text(), base + "/progs");
    EXPECT_TRUE(QFileInfo(base + "/progs").isDir());  // made when missing
    EXPECT_EQ(comm.Value(CommSettings::Baud), Variant(QStringLiteral("19200")));
    EXPECT_EQ(comm.Value(CommSettings::Parity), Variant(QStringLiteral("EVEN")));
    // StopBits was never written, so its default "1" fills in beside the two stored values.
    EXPECT_EQ(comm.Value(CommSettings::StopBits), Variant(QStringLiteral("1")));

    // CommPort is set as an int16_t but reads back after the round trip as the text "3".
    comm.SetValue(CommSettings::CommPort, Variant(int16_t(3)));
    folders.SetPath(UserFolders::Pid, SystemPath(base + "/pid"));
    EXPECT_TRUE(SaveCommSettings(comm));
    EXPECT_TRUE(SaveUserFolders(folders));

    UserFolders foldersAgain;
    CommSettings commAgain;
    LoadUserFolders(foldersAgain);
    LoadCommSettings(commAgain);
    EXPECT_EQ(commAgain.Value(CommSettings::CommPort), Variant(QStringLiteral("3")));
    EXPECT_EQ(commAgain.Value(CommSettings::Baud), Variant(QStringLiteral("19200")));
    EXPECT_EQ(foldersAgain.Path(UserFolders::Pid).Text(), base + "/pid");
    EXPECT_EQ(foldersAgain.Path(UserFolders::Programs).Text(), base + "/progs");
    // Each section holds its five keys and nothing of the document.
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("User Settings"));
    EXPECT_EQ(ini.childKeys().size(), 5);
    ini.endGroup();
    ini.beginGroup(QStringLiteral("Comm Settings"));
    EXPECT_EQ(ini.childKeys().size(), 5);
}

TEST_F(UserSettings, FirstStartCreatesTheDataFolders) {
    // Removing the data folder first makes this load a first start, so every folder checked below
    // must be made by the load.
    QDir(Paths::DataDir().Text()).removeRecursively();
    UserFolders folders;
    LoadUserFolders(folders);
    for (const QString& dir :
         {Paths::DataDir().Text(), Paths::TemplatesDir().Text(), Paths::BackupsDir().Text(),
          Paths::LabelsDir().Text(), Paths::PidDir().Text()}) {
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    }
}

TEST_F(UserSettings, UnwritableFolderDoesNotStopLoading) {
    // A plain file is created here, so no folder beneath it can ever be made.
    const QString file = TestEnv::NewTempDir() + QStringLiteral("/plain");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    SettingsStore::SaveSetting("VORN-QEX", "User Settings", "EJFDirectory", file + "/below");
    UserFolders folders;
    LoadUserFolders(folders);
    // The stored path is kept as it is even though its folder could not be created, and loading
    // still finishes.
    EXPECT_EQ(folders.Path(UserFolders::Labels).Text(), file + "/below");
}

// What is read from the store outlives the document: a fresh one's parameters know none of it.
TEST_F(UserSettings, ReadSettingsAreNoDocumentParameters) {
    const QString base = TestEnv::NewTempDir();
    SettingsStore::SaveSetting("VORN-QEX", "User Settings", "TemplatesDirectory", base);
    SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "CommPort", "4");
    UserFolders folders;
    CommSettings comm;
    LoadUserFolders(folders);
    LoadCommSettings(comm);
    // A fresh empty document is opened after loading, and its parameter list is the one checked
    // below.
    DocumentTestAccess::OpenEmpty();
    EXPECT_EQ(folders.Path(UserFolders::Templates).Text(), base);
    EXPECT_EQ(comm.Value(CommSettings::CommPort), Variant(QStringLiteral("4")));
    for (const char* name : {"TemplatesDirectory", "CommPort"}) {
        EXPECT_FALSE(State().ParamList().IsParam(QLatin1String(name), false)) << name;
    }
}

}  // namespace
