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
    const QString dir = TestEnv::NewTempDir();
    const QString file = dir + "/JOB.qvf";
    // A name in other letters, as the system writes it.
    const QString linked = TestEnv::NewTempDir() + QString::fromUtf8("/試 Жü.qvf");
    {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(linked).constData()),
              0);

    OpenFileLock first;
    ASSERT_EQ(first.Take(file), OpenFileLock::Result::Taken);
    EXPECT_TRUE(first.IsOn(linked));
    // A second opening, as another copy's, meets it under either name.
    OpenFileLock second;
    EXPECT_EQ(second.Take(linked), OpenFileLock::Result::Held);
    EXPECT_EQ(second.Take(file), OpenFileLock::Result::Held);
    EXPECT_FALSE(second.Held());

    // Moved, it is still held; let go, the next taker has it.
    OpenFileLock moved = std::move(first);
    EXPECT_FALSE(first.Held());
    EXPECT_EQ(second.Take(file), OpenFileLock::Result::Held);
    moved.Release();
    EXPECT_EQ(second.Take(linked), OpenFileLock::Result::Taken);
    EXPECT_FALSE(second.IsOn(dir + "/missing.qvf"));
}

TEST(OpenFileLock, WhatIsNoFileIsNeitherOpenedNorLocked) {
    const QString dir = TestEnv::NewTempDir();
    const QByteArray fifo = QFile::encodeName(dir + "/pipe.qvf");
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QString device = dir + "/device.qvf";
    // A device needs root to plant; the rest is tried without it.
    const bool planted =
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    for (const QString& path : {dir + "/pipe.qvf", dir, dir + "/missing.qvf", device}) {
        if (path == device && !planted) continue;
        SCOPED_TRACE(path.toStdString());
        OpenFileLock lock;
        EXPECT_EQ(lock.Take(path), OpenFileLock::Result::Unchecked);
        EXPECT_FALSE(lock.Held());
    }
}

}  // namespace
