/*
 * Checks where the program's folders lie and how file names are found without regard to case.
 * TestEnv supplies the home and program folders. Every data folder sits under "Quarvel Data" in
 * the home folder, and ProgramDir follows VORN_PROGRAM_DIR. A one-off FindFileNoCase and a
 * FolderListing read once must give the same answer for every name.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TestEnv.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"

namespace {

void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(Paths, ProgramAndDataFolders) {
    EXPECT_EQ(Paths::ProgramDir().Text(), TestEnv::ProgramDir());
    EXPECT_EQ(Paths::DataDir().Text(), TestEnv::HomeDir() + "/Quarvel Data");
    EXPECT_EQ(Paths::TemplatesDir().Text(), TestEnv::HomeDir() + "/Quarvel Data/Templates");
    EXPECT_EQ(Paths::PidDir().Text(), TestEnv::HomeDir() + "/Quarvel Data/Pid");
    EXPECT_EQ(Paths::BackupsDir().Text(), TestEnv::HomeDir() + "/Quarvel Data/Backups");
    EXPECT_EQ(Paths::LabelsDir().Text(), TestEnv::HomeDir() + "/Quarvel Data/Labels");
}

// Once the variable is put back, the result follows it again, so the value is read on each call
// rather than kept from the first one.
TEST(Paths, ProgramDirFallsBackToTheExecutableFolder) {
    const QByteArray saved = qgetenv("VORN_PROGRAM_DIR");
    qunsetenv("VORN_PROGRAM_DIR");
    EXPECT_EQ(Paths::ProgramDir().Text(), QCoreApplication::applicationDirPath());
    qputenv("VORN_PROGRAM_DIR", saved);
    EXPECT_EQ(Paths::ProgramDir().Text(), TestEnv::ProgramDir());
}

// "job.con" has no exact match but matches both Job.Con and JOB.CON; JOB.CON comes first because
// 'O' sorts before 'o'. A name with a folder part finds nothing, and so does the empty name.
TEST(Paths, FindsFileNamesWithoutRegardToCase) {
    const QString dir = TestEnv::NewTempDir();
    Touch(dir + "/LABELS.EJF");
    Touch(dir + "/a.man");
    Touch(dir + "/A.MAN");
    Touch(dir + "/Job.Con");
    Touch(dir + "/JOB.CON");
    struct Case {
        const char* name;
        QString expected;
    } cases[] = {
        {"labels.ejf", dir + "/LABELS.EJF"},
        {"LABELS.EJF", dir + "/LABELS.EJF"},
        {"A.MAN", dir + "/A.MAN"},  // an exact match wins
        {"a.man", dir + "/a.man"},
        {"job.con", dir + "/JOB.CON"},  // else the first in name order
        {"missing.vor", ""},
        {"../LABELS.EJF", ""},
        {"", ""},
    };
    // A single look-up, and many from one listing.
    const SystemPath folder(dir);
    // The listing is read after all five files exist, so both ways of looking up see the same
    // names.
    const FolderListing listing(folder);
    for (const auto& c : cases) {
        EXPECT_EQ(Paths::FindFileNoCase(folder, c.name).Text(), c.expected) << c.name;
        EXPECT_EQ(listing.Find(c.name).Text(), c.expected) << c.name;
    }
    // With no match, ResolveNoCase gives the folder joined with the name as written, so it can
    // name a file yet to be made; with a match it takes the file's own spelling.
    EXPECT_EQ(Paths::ResolveNoCase(folder, "New.Pid").Text(), dir + "/New.Pid");
    EXPECT_EQ(Paths::ResolveNoCase(folder, "labels.EJF").Text(), dir + "/LABELS.EJF");
    EXPECT_EQ(listing.Resolve("New.Pid").Text(), dir + "/New.Pid");
    EXPECT_EQ(listing.Resolve("labels.EJF").Text(), dir + "/LABELS.EJF");
}

}  // namespace
