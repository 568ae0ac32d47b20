// The whole-file reader, into both kinds of byte container its callers use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <string>

#include "TestEnv.h"
#include "stdfile/RegularFileReader.h"

namespace {

using Result = RegularFileReader::Result;

// Writes `bytes` to a new file in a fresh temporary directory, so no case reuses another's file.
// It returns the file-system-encoded path. EXPECT is used because gtest's ASSERT macros need a
// void function.
std::string WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = TestEnv::NewTempDir() + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QFile::encodeName(path).toStdString();
}

template <class Bytes>
class RegularFileReaderTest : public testing::Test {};
using Containers = testing::Types<std::string, QByteArray>;
// Each test runs once with std::string and once with QByteArray as the destination container.
TYPED_TEST_SUITE(RegularFileReaderTest, Containers);

TYPED_TEST(RegularFileReaderTest, AppendsAWholeFileAfterWhatIsThere) {
    // 70000 bytes with a distinct first and last byte, so a short or shifted read cannot equal the
    // expected bytes.
    QByteArray content(70000, 'x');
    content[0] = 'a';
    content[69999] = 'z';
    struct Case {
        QByteArray file;
        std::size_t max;
        Result result;
    };
    // A limit equal to the file's size reads it, an empty file reads as Done, and a limit one byte
    // short gives TooLarge.
    const Case cases[] = {
        {content, 70000, Result::Done},
        {QByteArray(), 10, Result::Done},
        {content, 69999, Result::TooLarge},
    };
    for (const Case& c : cases) {
        // Starting from "head:" checks that Read appends after existing bytes instead of replacing
        // them.
        TypeParam bytes("head:");
        RegularFileReader reader(c.max);
        EXPECT_EQ(reader.Read(WriteFile(QStringLiteral("f.bin"), c.file), bytes), c.result);
        TypeParam expected("head:");
        if (c.result == Result::Done) expected.append(c.file.constData(), c.file.size());
        EXPECT_TRUE(bytes == expected) << "size " << bytes.size() << " of " << c.file.size();
    }
}

// /proc's files state no size; they are read whole all the same, and still bounded.
TYPED_TEST(RegularFileReaderTest, AFileLargerThanItsStatedSizeIsReadWholeAndBounded) {
    TypeParam bytes;
    EXPECT_EQ(RegularFileReader(1 << 20).Read("/proc/self/maps", bytes), Result::Done);
    EXPECT_GT(bytes.size(), 0);
    TypeParam small("keep");
    // An 8-byte limit is far below the maps file's content, so it must fail and keep "keep"
    // unchanged.
    EXPECT_EQ(RegularFileReader(8).Read("/proc/self/maps", small), Result::TooLarge);
    EXPECT_TRUE(small == TypeParam("keep"));
}

TYPED_TEST(RegularFileReaderTest, WhatIsNoFileIsNotReadAndLeavesTheBytesAlone) {
    const QString dir = TestEnv::NewTempDir();
    const std::string fifo = QFile::encodeName(dir + QStringLiteral("/pipe")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        Result result;
        std::string kind;
    };
    // A pipe, a folder and a device each report NotAFile with their kind name; a missing path
    // reports CannotOpen with an empty kind.
    const Case cases[] = {
        {fifo, Result::NotAFile, "a named pipe"},
        {QFile::encodeName(dir).toStdString(), Result::NotAFile, "a folder"},
        {"/dev/zero", Result::NotAFile, "a device"},
        {fifo + ".missing", Result::CannotOpen, ""},
    };
    for (const Case& c : cases) {
        TypeParam bytes("keep");
        RegularFileReader reader(1 << 20);
        EXPECT_EQ(reader.Read(c.path, bytes), c.result) << c.path;
        EXPECT_TRUE(bytes == TypeParam("keep")) << c.path;
        EXPECT_EQ(reader.Kind(), c.kind);
        // Only a failed open sets an error (ENOENT for the missing path); a refused kind leaves it
        // 0.
        EXPECT_EQ(reader.Error(), c.result == Result::CannotOpen ? ENOENT : 0);
    }
}

}  // namespace
