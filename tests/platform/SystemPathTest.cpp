// A path as the system's bytes: its parts, joins and plain forms keep every byte, and the form
// the system resolves follows links.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QScopeGuard>
#include <QString>

#include "TestEnv.h"
#include "platform/NativeName.h"
#include "platform/ScratchFolder.h"
#include "platform/SystemPath.h"

// A path reads as its bytes where a case fails.
void PrintTo(const SystemPath& path, std::ostream* out) { *out << '"' << path.StdString() << '"'; }

namespace {

// Builds a path straight from raw bytes, so cases can hold bytes such as \xff that are not UTF-8
// without any text decoding on the way in.
SystemPath Bytes(const char* bytes) { return SystemPath::FromNative(QByteArray(bytes)); }

TEST(SystemPath, PartsOfAPath) {
    // Trailing and doubled slashes are ignored and ".." is not resolved. The root is its own
    // parent with an empty name, and a bare name has "." as parent. The base name drops only the
    // last dot's suffix ("b.c.d" gives "b.c"). A leading dot with no other dot leaves an empty
    // base name (".hidden"), and ".." gives ".".
    const struct {
        const char* path;
        const char* parent;
        const char* fileName;
        const char* baseName;
    } cases[] = {
        {"/home/u/JOB.qvf", "/home/u", "JOB.qvf", "JOB"},
        {"/home/u/bad\xff.qvf", "/home/u", "bad\xff.qvf", "bad\xff"},
        {"/d\xfe/x\x80", "/d\xfe", "x\x80", "x\x80"},
        {"/top", "/", "top", "top"},
        {"/", "/", "", ""},
        {"/home/u/", "/home", "u", "u"},
        {"/home//u", "/home", "u", "u"},
        {"JOB.qvf", ".", "JOB.qvf", "JOB"},
        {"a/b.c.d", "a", "b.c.d", "b.c"},
        {"/a/../b", "/a/..", "b", "b"},
        {"/a/..", "/a", "..", "."},
        {"/a/.hidden", "/a", ".hidden", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const SystemPath path = Bytes(c.path);
        EXPECT_EQ(path.Parent().Native(), QByteArray(c.parent));
        // The name parts are wrapped back into a SystemPath so they are compared as bytes, not as
        // decoded text.
        EXPECT_EQ(SystemPath(path.FileName()).Native(), QByteArray(c.fileName));
        EXPECT_EQ(SystemPath(path.BaseName()).Native(), QByteArray(c.baseName));
    }
}

// Every byte of a name comes back through its text, which is what the program keeps; the form
// a person reads shows what is no UTF-8 as Qt does.
TEST(SystemPath, BytesComeBackThroughItsText) {
    // `foreign` marks bytes that are no valid UTF-8, among them "\xed\xb2\x80", the encoding of a
    // lone surrogate half, which strict UTF-8 refuses.
    const struct {
        QByteArray bytes;
        bool foreign;
    } cases[] = {
        {"/home/u/JOB.qvf", false},    {"/home/u/\xc3\xa9t\xc3\xa9.qvf", false},
        {"/home/u/bad\xff.qvf", true}, {"/d\xfe/x\x80\x81.qvf", true},
        {"/a\xed\xb2\x80", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const SystemPath path = SystemPath::FromNative(c.bytes);
        // The text form must carry foreign bytes so that rebuilding a path from it gives the same
        // bytes back.
        EXPECT_EQ(SystemPath(path.Text()).Native(), c.bytes);
        EXPECT_EQ(HasForeignBytes(path.Text()), c.foreign);
        // Shown is only for display: it matches QString::fromUtf8, so invalid bytes appear as Qt's
        // replacement characters and cannot be turned back into the path.
        EXPECT_EQ(path.Shown(), QString::fromUtf8(c.bytes));
        EXPECT_EQ(path.StdString(), c.bytes.toStdString());
        // Splitting into parent and name and joining them again gives an equal path for every case
        // here.
        EXPECT_EQ(path.Parent().Join(path.FileName()), path);
    }
}

TEST(SystemPath, JoinsAndPlainForms) {
    // Join puts one slash between the parts unless the folder already ends in one. A name that
    // starts with a slash is still appended ("/home/u" + "/x"). An empty name or an empty folder
    // yields the other part alone. Cleaned drops "." and repeated slashes and resolves ".." by
    // text alone. Above the root it stops at "/" ("/a/../../c" gives "/c"), while in a relative
    // path extra ".." stay ("a/../../b" gives "../b").
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
        const char* cleaned;
    } cases[] = {
        {"/home/u", "JOB.qvf", "/home/u/JOB.qvf", "/home/u/JOB.qvf"},
        {"/home/u/", "JOB.qvf", "/home/u/JOB.qvf", "/home/u/JOB.qvf"},
        {"/", "etc", "/etc", "/etc"},
        {"/home/u", "/x", "/home/u/x", "/home/u/x"},
        {"/home/u", "", "/home/u", "/home/u"},
        {"", "x", "x", "x"},
        {"/a\xfe", "b\xff", "/a\xfe/b\xff", "/a\xfe/b\xff"},
        {"/a/b", "../c", "/a/b/../c", "/a/c"},
        {"/a", "../../c", "/a/../../c", "/c"},
        {"/a/./b//", "./c/", "/a/./b//./c/", "/a/b/c"},
        {"a", "..", "a/..", "."},
        {"a", "../../b", "a/../../b", "../b"},
        {"/", "..", "/..", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        const SystemPath joined = Bytes(c.folder).Join(SystemPath::FromNative(c.name));
        EXPECT_EQ(joined.Native(), QByteArray(c.joined));
        EXPECT_EQ(joined.Cleaned().Native(), QByteArray(c.cleaned));
        // Join takes the text form as well and must give the same path as joining the byte form.
        EXPECT_EQ(Bytes(c.folder).Join(Bytes(c.name).Text()), joined);
    }
    // An empty path stays empty when cleaned, while "a/.." cleans to ".".
    EXPECT_TRUE(Bytes("").Cleaned().IsEmpty());
}

// A relative path is taken in the current folder; the canonical form goes through links to the
// one path the system has, names that are no UTF-8 and all.
TEST(SystemPath, AbsoluteAndCanonical) {
    // The temporary folder may itself lie behind a link, so it is made canonical first; otherwise
    // the Canonical results below would not compare equal to paths built on it.
    const SystemPath top = SystemPath(TestEnv::NewTempDir()).Canonical();
    ASSERT_FALSE(top.IsEmpty());
    const SystemPath folder = top.Join(Bytes("jobs\xfe"));
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const auto removed = qScopeGuard([&] { ScratchFolder::RemoveTree(folder); });
    const SystemPath file = folder.Join(Bytes("bad\xff.qvf"));
    const int fd = ::creat(file.c_str(), 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const SystemPath link = top.Join(Bytes("via\x80"));
    ASSERT_EQ(::symlink(folder.c_str(), link.c_str()), 0);
    const auto unlinked = qScopeGuard([&] { ::unlink(link.c_str()); });

    // Canonical follows the link before applying "..", so "via\x80/.." is the link target's
    // parent, `top`, and the path lands on the file again. A missing part makes the result empty.
    EXPECT_EQ(link.Join(Bytes("bad\xff.qvf")).Canonical(), file);
    EXPECT_EQ(link.Join(Bytes("../jobs\xfe/./bad\xff.qvf")).Canonical(), file);
    EXPECT_EQ(link.Canonical(), folder);
    EXPECT_TRUE(link.Join(Bytes("missing")).Canonical().IsEmpty());
    EXPECT_TRUE(SystemPath().Canonical().IsEmpty());

    // Buffer for the working folder to return to.
    char before[4096];
    ASSERT_NE(::getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    // Guards are destroyed in reverse order, so the working folder is restored and the link
    // removed before the folder tree is deleted.
    const auto back = qScopeGuard([&] { ::chdir(before); });
    EXPECT_EQ(Bytes("bad\xff.qvf").Absolute(), file);
    EXPECT_EQ(Bytes("./x/../bad\xff.qvf").Absolute(), file);
    // Absolute joins a relative path to the working folder and cleans it, so ".." from `folder` is
    // `top`; an absolute path is only cleaned.
    EXPECT_EQ(Bytes("..").Absolute(), top);
    EXPECT_EQ(Bytes("/a/../b/").Absolute(), Bytes("/b"));
}

}  // namespace
