/*
 * Table-driven checks of the path text helpers, plus two tests that touch the file system. Each
 * TextCase pairs a helper with one input and the text it must return, and the parameterized
 * PathText suite runs one test per entry of kTextCases. The table fixes how backslashes, slashes
 * and a drive prefix split a path, how the last dot picks the extension, and how short names are
 * cut. The other tests cover GetDirectory on a bare name, whose result depends on the current
 * folder, and DeleteFileIfExists on literal names, folders and links.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <ostream>

#include "TestEnv.h"
#include "platform/PathText.h"

namespace {

struct TextCase {
    const char* function;
    // op holds the helper itself, while function is only its name for the printed case, so the two
    // are kept in step by hand in each entry.
    std::function<QString(const QString&)> op;
    QString input;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints as, for example,
// GetExtension("/home/u/jobs/noext") instead of raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.function << "(\"" << c.input.toStdString() << "\")";
}

class PathText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PathText, GivesExpectedText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.op(c.input), c.expected);
}

// The cases fix these rules. GetExtension returns the whole input when there is no dot, and
// otherwise the text after the last dot, even across a folder: "my.dir/file" gives "dir/file".
// GetFileName treats a colon only as a drive prefix. GetDirectory turns backslashes into slashes
// and gives "" for a file at the root. A short name ends at its first blank and has at most 16
// characters, but one that starts with a blank keeps its inner blanks.
const TextCase kTextCases[] = {
    // GetExtension
    {"GetExtension", GetExtension, "/home/u/jobs/harness.qvf", "qvf"},
    {"GetExtension", GetExtension, "C:\\JOBS\\HARNESS.QVF", "QVF"},
    {"GetExtension", GetExtension, "/home/u/jobs/archive.tar.gz", "gz"},
    {"GetExtension", GetExtension, "/home/u/jobs/name.", ""},
    {"GetExtension", GetExtension, "/home/u/jobs/noext", "/home/u/jobs/noext"},
    {"GetExtension", GetExtension, "", ""},
    {"GetExtension", GetExtension, "/home/u/my.dir/file", "dir/file"},
    // StripExtension
    {"StripExtension", StripExtension, "/home/u/jobs/harness.qvf", "/home/u/jobs/harness"},
    {"StripExtension", StripExtension, "C:\\my.dir\\file", "C:\\my"},
    {"StripExtension", StripExtension, "/home/u/my.dir/file", "/home/u/my"},
    {"StripExtension", StripExtension, "/home/u/jobs/name.", "/home/u/jobs/name"},
    {"StripExtension", StripExtension, "/home/u/jobs/noext", "/home/u/jobs/noext"},
    {"StripExtension", StripExtension, "Mixed Case.QVF", "Mixed Case"},
    // GetFileName
    {"GetFileName", GetFileName, "/home/u/jobs/a.qvf", "a.qvf"},
    {"GetFileName", GetFileName, "c:\\jobs\\harness.qvf", "harness.qvf"},
    {"GetFileName", GetFileName, "C:abc.qvf", "abc.qvf"},
    {"GetFileName", GetFileName, "C:/jobs/a.qvf", "a.qvf"},
    {"GetFileName", GetFileName, "/home/u\\mixed/Sep\\Last.Qvf", "Last.Qvf"},
    {"GetFileName", GetFileName, "plain.qvf", "plain.qvf"},
    {"GetFileName", GetFileName, "/home/u/folder/", ""},
    {"GetFileName", GetFileName, "/home/u/ab:c.qvf", "ab:c.qvf"},
    // GetBaseName
    {"GetBaseName", GetBaseName, "/home/u/jobs/harness.qvf", "harness"},
    {"GetBaseName", GetBaseName, "C:\\my.dir\\file", "file"},
    {"GetBaseName", GetBaseName, "/home/u/my.dir/Job.Two.qvf", "Job.Two"},
    {"GetBaseName", GetBaseName, "C:abc.qvf", "abc"},
    // GetDirectory
    {"GetDirectory", GetDirectory, "/home/u/Jobs/harness.qvf", "/home/u/Jobs"},
    {"GetDirectory", GetDirectory, "c:\\jobs\\harness.qvf", "c:/jobs"},
    {"GetDirectory", GetDirectory, "c:/jobs/harness.qvf", "c:/jobs"},
    {"GetDirectory", GetDirectory, "C:\\harness.qvf", "C:"},
    {"GetDirectory", GetDirectory, "/harness.qvf", ""},
    {"GetDirectory", GetDirectory, "/home/u/Quarvel Data/my.dir/x", "/home/u/Quarvel Data/my.dir"},
    {"GetDirectory", GetDirectory, "/home/u/jobs/", "/home/u/jobs"},
    // GetProgramShortName
    {"GetProgramShortName", GetProgramShortName, "/home/u/harness assembly 12.qvf", "harness"},
    {"GetProgramShortName", GetProgramShortName, "C:\\JOBS\\ABCDEFGHIJKLMNOPQRST.QVF",
     "ABCDEFGHIJKLMNOP"},
    {"GetProgramShortName", GetProgramShortName, "/home/u/ Lead blank name.qvf",
     " Lead blank name"},
    {"GetProgramShortName", GetProgramShortName, "/home/u/ 123456789012345678.qvf",
     " 123456789012345"},
    {"GetProgramShortName", GetProgramShortName, "/home/u/Short.qvf", "Short"},
    {"GetProgramShortName", GetProgramShortName, "/home/u/abcdefghijklmno p.qvf",
     "abcdefghijklmno"},
    {"GetProgramShortName", GetProgramShortName, "/home/u/abcdefghijklmnop q.qvf",
     "abcdefghijklmnop"},
};

// ValuesIn makes one test for each array entry, numbered by its place in kTextCases.
INSTANTIATE_TEST_SUITE_P(Cases, PathText, ::testing::ValuesIn(kTextCases));

// A name with no separator, or with only a drive prefix, counts as lying in the current folder;
// with the root as current folder this gives "", just as "/harness.qvf" does in the table.
TEST(PathText, GetDirectoryWithoutSeparatorIsTheCurrentFolder) {
    const QString saved = QDir::currentPath();
    const QString dir = TestEnv::NewTempDir();
    ASSERT_TRUE(QDir::setCurrent(dir));
    EXPECT_EQ(GetDirectory("harness.qvf"), QDir::currentPath());
    EXPECT_EQ(GetDirectory("C:harness.qvf"), QDir::currentPath());
    ASSERT_TRUE(QDir::setCurrent("/"));
    EXPECT_EQ(GetDirectory("harness.qvf"), QString(""));
    ASSERT_TRUE(QDir::setCurrent(saved));
}

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(PathText, DeleteFileIfExistsDeletesOnlyTheNamedFile) {
    const QString dir = TestEnv::NewTempDir();
    Touch(dir + "/a.bft");
    Touch(dir + "/b.bft");
    // A file literally named "*.bft" shows whether the name is matched as a pattern or taken as
    // written.
    Touch(dir + "/*.bft");
    ASSERT_TRUE(QDir().mkpath(dir + "/sub.bft"));

    EXPECT_TRUE(
        DeleteFileIfExists(SystemPath(dir + "/*.bft")));  // the file with that literal name only
    EXPECT_FALSE(QFile::exists(dir + "/*.bft"));
    EXPECT_TRUE(QFile::exists(dir + "/a.bft"));
    EXPECT_TRUE(QFile::exists(dir + "/b.bft"));

    // "?.bft" names no file, and a.bft is not matched through it as a wildcard.
    EXPECT_FALSE(DeleteFileIfExists(SystemPath(dir + "/?.bft")));
    EXPECT_TRUE(QFile::exists(dir + "/a.bft"));

    EXPECT_TRUE(DeleteFileIfExists(SystemPath(dir + "/a.bft")));
    EXPECT_FALSE(QFile::exists(dir + "/a.bft"));
    EXPECT_FALSE(DeleteFileIfExists(SystemPath(dir + "/a.bft")));  // already gone

    EXPECT_FALSE(DeleteFileIfExists(SystemPath(dir + "/sub.bft")));  // a folder is left alone
    EXPECT_TRUE(QFileInfo(dir + "/sub.bft").isDir());
    EXPECT_FALSE(DeleteFileIfExists(SystemPath(dir + "/A.BFT")));  // names are not folded in case
    EXPECT_TRUE(QFile::exists(dir + "/b.bft"));
    EXPECT_FALSE(DeleteFileIfExists(SystemPath()));

    // A link to a file is no file of its own: it stays, and so does what it leads to.
    ASSERT_TRUE(QFile::link(dir + "/b.bft", dir + "/link.bft"));
    // The call returns false here, because a symbolic link does not count as an existing file to
    // delete.
    EXPECT_FALSE(DeleteFileIfExists(SystemPath(dir + "/link.bft")));
    EXPECT_TRUE(QFileInfo(dir + "/link.bft").isSymLink());
    EXPECT_TRUE(QFile::exists(dir + "/b.bft"));
}

}  // namespace
