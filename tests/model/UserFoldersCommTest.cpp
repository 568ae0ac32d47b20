/*
 * Checks the session's user folders and serial line settings: the settings store key of each one,
 * its first-start default, and that a value set through one object is read back after the document
 * is replaced. The document's parameter list is checked to hold none of these names.
 */
#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "model/CParamList.h"
#include "model/CommSettings.h"
#include "model/UserFolders.h"
#include "platform/Paths.h"

namespace {

class UserFoldersComm : public ModelTest {};

// The keys the settings store keeps them under, and what a first start has.
TEST_F(UserFoldersComm, KeysAndDefaults) {
    struct FolderCase {
        UserFolders::Folder folder;
        const char* key;
        QString path;
    };
    // Each case pairs a folder with its store key and the directory a first start uses; the labels
    // folder is kept under the EJFDirectory key.
    const FolderCase folders[] = {
        {UserFolders::Programs, "ProgramsDirectory", Paths::DataDir().Text()},
        {UserFolders::Templates, "TemplatesDirectory", Paths::TemplatesDir().Text()},
        {UserFolders::BackupFiles, "BackupFilesDirectory", Paths::BackupsDir().Text()},
        {UserFolders::Labels, "EJFDirectory", Paths::LabelsDir().Text()},
        {UserFolders::Pid, "PIDDirectory", Paths::PidDir().Text()},
    };
    for (const FolderCase& c : folders) {
        EXPECT_EQ(UserFolders::Key(c.folder), QLatin1String(c.key));
        // Both the default and what a freshly made UserFolders reports are compared with that
        // directory passed through SystemPath, so a first start reads the default.
        EXPECT_EQ(UserFolders::DefaultPath(c.folder), SystemPath(c.path)) << c.key;
        EXPECT_EQ(UserFolders().Path(c.folder), SystemPath(c.path)) << c.key;
    }
    // Only the ending of the data folder's path is checked.
    EXPECT_TRUE(Paths::DataDir().Text().endsWith(QStringLiteral("/Quarvel Data")));

    struct CommCase {
        CommSettings::Setting setting;
        const char* key;
        Variant start;
    };
    // Baud is the one 32-bit default; port, data bits and stop bits are 16-bit, and parity is kept
    // as text.
    const CommCase comm[] = {
        {CommSettings::Baud, "Baud", Variant(int32_t(9600))},  // 38400 needs 32 bits
        {CommSettings::CommPort, "CommPort", Variant(int16_t(1))},
        {CommSettings::DataBits, "DataBits", Variant(int16_t(8))},
        {CommSettings::Parity, "Parity", Variant(QStringLiteral("NONE"))},
        {CommSettings::StopBits, "StopBits", Variant(int16_t(1))},
    };
    for (const CommCase& c : comm) {
        EXPECT_EQ(CommSettings::Key(c.setting), QLatin1String(c.key));
        EXPECT_EQ(CommSettings::Default(c.setting), c.start) << c.key;
        // With nothing set, a freshly made CommSettings gives back the default of each setting.
        EXPECT_EQ(CommSettings().Value(c.setting), c.start) << c.key;
    }
}

// The folders and the serial line are the session's: a fresh document finds them as set, and its
// parameter list knows none of them.
TEST_F(UserFoldersComm, TheSessionsOnesOutliveTheDocument) {
    UserFolders folders;
    CommSettings comm;
    folders.SetPath(UserFolders::Templates, SystemPath(QStringLiteral("/somewhere/templates")));
    // The port is set as the text "4", and it comes back as that text rather than as the 16-bit
    // number of its default.
    comm.SetValue(CommSettings::CommPort, Variant(QStringLiteral("4")));
    // Replacing the document between the set and the read shows that the values do not belong to
    // the document.
    DocumentTestAccess::OpenEmpty();
    EXPECT_EQ(folders.Path(UserFolders::Templates).Text(), "/somewhere/templates");
    EXPECT_EQ(comm.Value(CommSettings::CommPort), Variant(QStringLiteral("4")));
    for (const char* name : {"TemplatesDirectory", "CommPort"}) {
        EXPECT_FALSE(State().ParamList().IsParam(QLatin1String(name), false)) << name;
    }
}

}  // namespace
