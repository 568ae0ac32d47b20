// The lock files: a lock not taken says why in the words its callers show, and what stands in
// the way of one is named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>

#include "TestEnv.h"
#include "platform/FileAccess.h"
#include "platform/LockFile.h"

namespace {

TEST(LockFile, ALockNotTakenSaysWhy) {
    const SystemPath dir(TestEnv::NewTempDir());
    const SystemPath document = dir.Join(QStringLiteral("JOB.qvf"));
    const FileAccess access;

    // Held by another copy: its holder is named, and the failure says so.
    const SystemPath lockPath = dir.Join(QStringLiteral(".~lock.job#"));
    LockFile first;
    ASSERT_EQ(first.Take(access, lockPath, document), LockFile::Result::Taken);
    LockFile second;
    const LockFile::Attempt held = second.Take(access, lockPath, document);
    EXPECT_EQ(held, LockFile::Result::Held);
    EXPECT_EQ(second.HolderOf().document, document);
    EXPECT_EQ(held.failure.Message(),
              QStringLiteral("The lock file %1 is held by another copy of the program")
                  .arg(lockPath.Shown()));
    EXPECT_TRUE(first.Release(access));

    // Something that is no lock: what it is, as the refusal names it.
    const SystemPath pipe = dir.Join(QStringLiteral(".~lock.pipe#"));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    LockFile onPipe;
    const LockFile::Attempt noLock = onPipe.Take(access, pipe, document);
    EXPECT_EQ(noLock, LockFile::Result::NoLock);
    EXPECT_EQ(noLock.failure.Damage(), QStringLiteral("a named pipe"));
    EXPECT_EQ(noLock.failure.Cause(),
              QStringLiteral("%1, where its lock belongs, is a named pipe").arg(pipe.Shown()));
    EXPECT_FALSE(onPipe.Held());

    // A folder that is not there takes none: the cause says which.
    LockFile nowhere;
    const LockFile::Attempt none =
        nowhere.Take(access, dir.Join(QStringLiteral("missing/.~lock.job#")), document);
    EXPECT_EQ(none, LockFile::Result::CannotMake);
    EXPECT_EQ(none.failure.Cause(), QStringLiteral("its folder does not exist"));
}

}  // namespace
