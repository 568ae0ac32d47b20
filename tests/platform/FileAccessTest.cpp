// What the system lets a user do to a file, as the program asks it before writing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/FileAccess.h"

namespace {

// A folder with the sticky bit (a shared folder, as /tmp) lets only the owner of a file, or of
// the folder, replace it: another user may write to the file but not save over it.
TEST(FileAccess, AnotherUsersFileInAStickyFolderMayNotBeReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    QTemporaryDir own(QDir::tempPath() + "/vorn-shared-XXXXXX");
    ASSERT_TRUE(own.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(own.path()).constData(), 0711), 0);
    const QString shared = own.path() + "/shared";
    const QByteArray folder = QFile::encodeName(shared);
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QByteArray file = QFile::encodeName(shared + "/JOB.qvf");
    const QByteArray mine = QFile::encodeName(shared + "/MINE.qvf");
    for (const QByteArray& name : {file, mine}) {
        QFile made(QString::fromLocal8Bit(name));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(file.constData(), 0666), 0);
    constexpr uid_t kOther = 65534;
    ASSERT_EQ(::chown(mine.constData(), kOther, kOther), 0);
    // The other user must reach the folder through those above it.
    for (QString up = QFileInfo(own.path()).path();; up = QFileInfo(up).path()) {
        struct stat above {};
        if (::stat(QFile::encodeName(up).constData(), &above) != 0 || !(above.st_mode & 0001)) {
            GTEST_SKIP() << up.toStdString() << " may not be passed by another user";
        }
        if (up == "/") break;
    }
    for (const bool sticky : {false, true}) {
        SCOPED_TRACE(sticky ? "sticky" : "not sticky");
        ASSERT_EQ(::chmod(folder.constData(), sticky ? 01777 : 0777), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(kOther) != 0 || ::setuid(kOther) != 0) ::_exit(99);
            const FileAccess access;
            const int theirs = access.Denied(SystemPath::FromNative(file), FileAccess::Mode::Write);
            const int own = access.Denied(SystemPath::FromNative(mine), FileAccess::Mode::Write);
            ::_exit(theirs == (sticky ? EPERM : 0) && own == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
