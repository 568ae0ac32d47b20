// File names as the system has them: bytes that are no UTF-8 kept through the program and back,
// and the file system asked by those bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QScopeGuard>
#include <QString>

#include "TestEnv.h"
#include "platform/IniText.h"
#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/ScratchFolder.h"
#include "platform/SystemPath.h"

namespace {

// Every name keeps its bytes through the program; one that is UTF-8 reads as Qt reads it, and
// one that is not shows as Qt shows it.
TEST(NativeName, EveryNameComesBackByteForByte) {
    const struct {
        const char* what;
        QByteArray bytes;
        bool foreign;
    } cases[] = {
        {"plain", "/home/u/JOB.qvf", false},
        {"accented", "/home/u/\xc3\xa9t\xc3\xa9.qvf", false},
        {"four-byte character", "/\xf0\x9f\x98\x80.qvf", false},
        {"a replacement character of its own", "/a\xef\xbf\xbd.qvf", false},
        {"a Latin-1 byte", "/home/u/bad\xff.qvf", true},
        {"bytes in a folder and the file", "/d\xfe/x\x80\x81.qvf", true},
        {"an encoded surrogate", "/a\xed\xb2\x80", true},
        {"a sequence cut at the end", "/a\xe2\x82", true},
        {"an overlong slash", "/a\xc0\xaf", true},
        {"past U+10FFFF", "/a\xf4\x90\x80\x80", true},
        {"a four-byte character then a stray byte", "/\xf0\x90\x82\x80\xff", true},
        {"a lead byte before ASCII", "/\xc3(.qvf", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = NameFromNative(c.bytes);
        EXPECT_EQ(NativeName(name), c.bytes);
        EXPECT_EQ(HasForeignBytes(name), c.foreign);
        EXPECT_EQ(ShownName(name), QString::fromUtf8(c.bytes));
        if (!c.foreign) EXPECT_EQ(name, QString::fromUtf8(c.bytes));
    }
}

// A name kept in the settings comes back from them whole.
TEST(NativeName, ANameKeptInTheSettingsComesBackWhole) {
    const QString name = NameFromNative("/d\xfe/bad\xff.qvf \xf0\x9f\x98\x80");
    const QByteArray text = IniText::Write({{"Folders", {{"Last", name}}}});
    const IniText::Sections read = IniText::Parse(text);
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read[0].second.size(), 1);
    EXPECT_EQ(NativeName(read[0].second[0].second), NativeName(name));
    // The file itself is UTF-8 text, as every settings file is.
    EXPECT_EQ(QString::fromUtf8(text).toUtf8(), text);
}

// The file system answers for names that are no UTF-8 as for any other; a name as Qt shows it
// leads back to the one entry that reads so.
TEST(NativeFiles, NamesThatAreNoUtf8AreFound) {
    const QByteArray top = NativeName(TestEnv::NewTempDir());
    const QByteArray folder = top + "/jobs\xfe";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // Qt's own clean-up of the test's folder cannot name what is in it.
    const auto removed =
        qScopeGuard([&] { ScratchFolder::RemoveTree(SystemPath::FromNative(folder)); });
    for (const QByteArray& file :
         {folder + "/bad\xff.qvf", folder + "/twin\xfa", folder + "/twin\xfb"}) {
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "1234", 4), 4);
        ::close(fd);
    }
    const SystemPath jobs = SystemPath::FromNative(folder);
    const SystemPath document = SystemPath::FromNative(folder + "/bad\xff.qvf");
    EXPECT_TRUE(PathExists(document));
    EXPECT_TRUE(IsFileAt(document));
    EXPECT_FALSE(IsFolderAt(document));
    EXPECT_TRUE(IsFolderAt(jobs));
    EXPECT_TRUE(IsReadableFolder(jobs));
    EXPECT_EQ(FileSizeAt(document), 4);
    ASSERT_TRUE(FactsAt(document).has_value());
    EXPECT_EQ(FactsAt(document)->size, 4);
    EXPECT_EQ(document.Canonical().Native(),
              SystemPath::FromNative(top).Canonical().Native() + "/jobs\xfe/bad\xff.qvf");
    EXPECT_FALSE(PathExists(SystemPath(document.Shown())));

    const QStringList entries = FolderEntries(jobs);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(NativeName(entries[0]), QByteArray("bad\xff.qvf"));

    // Back from a dialog's name: one entry reads so; two read alike and stay as shown; a file
    // still to be made keeps its folder.
    EXPECT_EQ(NameForShown(document.Shown()), document);
    const SystemPath twin = SystemPath::FromNative(folder + "/twin\xfa");
    EXPECT_EQ(NameForShown(twin.Shown()).Text(),
              jobs.Text() + "/" + SystemPath::FromNative("twin\xfa").Shown());
    EXPECT_EQ(NameForShown(jobs.Shown() + "/new.pdf").Native(), folder + "/new.pdf");
    EXPECT_EQ(QtNameableFolder(document), SystemPath::FromNative(top));

    const SystemPath inner = SystemPath::FromNative(folder + "/sub\x80/deeper");
    EXPECT_TRUE(MakeFolderPath(inner));
    EXPECT_TRUE(IsFolderAt(inner));
    EXPECT_EQ(FolderEntries(jobs, EntryKinds::Folders), QStringList{NameFromNative("sub\x80")});
    EXPECT_TRUE(RemoveFileAt(document));
    EXPECT_FALSE(PathExists(document));
    EXPECT_FALSE(RemoveFileAt(SystemPath::FromNative(folder + "/sub\x80")));
}

}  // namespace
