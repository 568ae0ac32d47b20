/*
 * Checks how ExternalProgram runs a child program and reports what became of it: arguments reach
 * it without a shell reading them, and each outcome has its own status and exit code. Outcomes
 * covered include a missing or non-executable program, a nonzero exit, death by signal, an empty
 * standard input and a timeout. A file size bound stops the child even while this process ignores
 * SIGXFSZ.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "TestEnv.h"
#include "platform/ExternalProgram.h"

namespace {

using Status = ProgramResult::Status;

TEST(ExternalProgram, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    // Each argument holds something a shell would split, expand or unquote, so any shell in
    // between would change the output.
    const QStringList args = {"a;b", "$(echo x)", "two words", "*", "'q'"};
    // printf reuses "%s|" for every argument, so each one comes back followed by "|".
    const ProgramResult r = ExternalProgram::RunAndWait("printf", QStringList{"%s|"} + args, 10000);
    ASSERT_EQ(r.status, Status::Finished) << r.errorText.toStdString();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.standardOutput, "a;b|$(echo x)|two words|*|'q'|");
}

TEST(ExternalProgram, ReportsNotFoundFailureCrashAndTimeout) {
    const QString dir = TestEnv::NewTempDir();
    QFile plain(dir + "/not-executable");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\n");
    plain.close();
    struct Case {
        QString program;
        QStringList args;
        int timeoutMs;
        Status status;
        int exitCode;
    } cases[] = {
        {"no-such-program-vorn", {}, 5000, Status::NotFound, -1},
        {dir + "/missing", {}, 5000, Status::NotFound, -1},
        {dir + "/not-executable", {}, 5000, Status::NotFound, -1},
        {"sh", {"-c", "exit 3"}, 5000, Status::Finished, 3},
        {"sh", {"-c", "kill -KILL $$"}, 5000, Status::Crashed, -1},
        {"sh", {"-c", "read x; exit 0"}, 5000, Status::Finished, 0},  // stdin is empty
        {"sleep", {"30"}, 200, Status::TimedOut, -1},
    };
    for (const auto& c : cases) {
        const ProgramResult r = ExternalProgram::RunAndWait(c.program, c.args, c.timeoutMs);
        EXPECT_EQ(r.status, c.status)
            << c.program.toStdString() << " " << r.errorText.toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << c.program.toStdString();
        // Only a finish with exit code 0 counts as success; every other case must also carry an
        // error text.
        if (c.status != Status::Finished || c.exitCode != 0) {
            EXPECT_FALSE(r.Succeeded());
            EXPECT_FALSE(r.errorText.isEmpty());
        }
    }
}

// A program given a file size bound is stopped at it, also when this program ignores the
// signal for such a write (as the desktop program does): the child gets the system's default.
TEST(ExternalProgram, AFileSizeBoundStopsTheProgramAtIt) {
    const QString file = TestEnv::NewTempDir() + "/big";
    // The old disposition is kept and restored at once after the run, so later tests see it
    // unchanged.
    const auto before = std::signal(SIGXFSZ, SIG_IGN);
    // "$1" gets the file and "sh" fills $0; 1000 is the bound that the file's size is then checked
    // against.
    const ProgramResult r = ExternalProgram::RunAndWait(
        "sh", {"-c", "exec head -c 100000 /dev/zero > \"$1\"", "sh", file}, 10000, SystemPath(),
        1000);
    std::signal(SIGXFSZ, before);
    // head is ended by the signal, not by an exit, so the status is Crashed.
    EXPECT_EQ(r.status, Status::Crashed) << r.errorText.toStdString();
    EXPECT_LE(QFileInfo(file).size(), 1000);
}

TEST(ExternalProgram, StartsDetached) {
    const QString dir = TestEnv::NewTempDir();
    EXPECT_EQ(ExternalProgram::StartDetached("true", {}, SystemPath(dir)).status, Status::Started);
    EXPECT_EQ(ExternalProgram::StartDetached("no-such-program-vorn", {}).status, Status::NotFound);
    EXPECT_FALSE(ExternalProgram::Find("sh").isEmpty());
}

}  // namespace
