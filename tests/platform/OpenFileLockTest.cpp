// The lock on the document's own file: met under any name of the file, taken only on a regular
// file, never waiting and never opening anything else that stands at the name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <utility>

#include "TestEnv.h"
#include "platform/OpenFileLock.h"

namespace {

TEST(OpenFileLock, AnotherNameOfTheFileMeetsTheLockUntilItIsLetGo) {
    const SystemPath dir(TestEnv::NewTempDir());
    const SystemPath file = dir.Join(QStringLiteral("JOB.qvf"));
    // A name in other letters, as the system writes it.
    const SystemPath linked =
        SystemPath(TestEnv::NewTempDir()).Join(QString::fromUtf8("試 Жü.qvf"));
    {
        QFile made(file.Text());
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::link(file.c_str(), linked.c_str()), 0);

    OpenFileLock first;
    ASSERT_EQ(first.Take(file), OpenFileLock::Result::Taken);
    EXPECT_TRUE(first.IsOn(linked));
    // A second opening, as another copy's, meets it under either name.
    OpenFileLock second;
    EXPECT_EQ(second.Take(linked), OpenFileLock::Result::Held);
    const OpenFileLock::Attempt held = second.Take(file);
    EXPECT_EQ(held, OpenFileLock::Result::Held);
    EXPECT_EQ(held.failure.Message(),
              file.Shown() + QStringLiteral(" is open in another copy of the program"));
    EXPECT_FALSE(second.Held());

    // Moved, it is still held; let go, the next taker has it.
    OpenFileLock moved = std::move(first);
    EXPECT_FALSE(first.Held());
    EXPECT_EQ(second.Take(file), OpenFileLock::Result::Held);
    moved.Release();
    EXPECT_EQ(second.Take(linked), OpenFileLock::Result::Taken);
    EXPECT_FALSE(second.IsOn(dir.Join(QStringLiteral("missing.qvf"))));
}

TEST(OpenFileLock, WhatIsNoFileIsNeitherOpenedNorLocked) {
    const SystemPath dir(TestEnv::NewTempDir());
    const SystemPath fifo = dir.Join(QStringLiteral("pipe.qvf"));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const SystemPath device = dir.Join(QStringLiteral("device.qvf"));
    // A device needs root to plant; the rest is tried without it.
    const bool planted = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    // Why nothing is known is said, under the same headline.
    const struct {
        SystemPath path;
        const char* cause;
    } cases[] = {{fifo, "it is a named pipe"},
                 {dir, "it is a folder"},
                 {dir.Join(QStringLiteral("missing.qvf")), "it does not exist"},
                 {device, "it is a device"}};
    for (const auto& c : cases) {
        if (c.path == device && !planted) continue;
        SCOPED_TRACE(c.path.StdString());
        OpenFileLock lock;
        const OpenFileLock::Attempt attempt = lock.Take(c.path);
        EXPECT_EQ(attempt, OpenFileLock::Result::Unchecked);
        EXPECT_EQ(attempt.failure.Headline(),
                  QStringLiteral("Whether %1 is open in another copy of the program cannot be told")
                      .arg(c.path.Shown()));
        EXPECT_EQ(attempt.failure.Cause(), QString::fromLatin1(c.cause));
        EXPECT_FALSE(lock.Held());
    }
}

}  // namespace
