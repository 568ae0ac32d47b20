// Runs the real oldxlat executable on files in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <ostream>
#include <system_error>

#include "TestEnv.h"

namespace {

// VORN_BIN_DIR is a string macro joined to "/oldxlat" at compile time, so every test runs the
// executable from the build tree.
const QString kProgram = QStringLiteral(VORN_BIN_DIR "/oldxlat");

// The exit code and standard error of one run; these tests read 1 as a finished conversion, 2 as a
// failure with a message and 0 as a wrong argument count.
struct RunResult {
    int exitCode = -1;
    QByteArray stderrText;
};

// EXPECT rather than ASSERT, so a run that hangs past 10 seconds or crashes is recorded and the
// caller still gets whatever code and error text Qt reports, and its own checks still run.
RunResult RunOldxlat(const QStringList& arguments) {
    QProcess process;
    process.start(kProgram, arguments);
    EXPECT_TRUE(process.waitForFinished(10000)) << "oldxlat did not finish";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardError()};
}

// An ASSERT here returns only from this helper. Comparing the written count with the size catches
// a short write.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A missing file reads as "<missing>" and not as empty bytes, so a run that wrote no listing
// cannot pass the cases that expect an empty listing.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

// Converts the given .wep bytes and answers the .bft bytes.
QByteArray Convert(const QByteArray& wep) {
    // A fresh folder per call keeps one case's listing from answering for another. IN.wep gives
    // IN.bft by the extension rule tested under kPathCases.
    const QString dir = TestEnv::NewTempDir();
    WriteFile(dir + "/IN.wep", wep);
    RunResult result = RunOldxlat({dir + "/IN.wep"});
    // On a wrong code the program's error text is printed with the failure.
    EXPECT_EQ(result.exitCode, 1) << result.stderrText.toStdString();
    return ReadFile(dir + "/IN.bft");
}

// what names the case in test output, wep is the input and bft the exact expected listing bytes.
struct ConvertCase {
    const char* what;
    QByteArray wep;
    QByteArray bft;
};

// Found by gtest through argument-dependent lookup, so a failing case is printed as its
// description and not as raw bytes.
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.what; }

class OldxlatConvert : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(OldxlatConvert, WritesExpectedListing) {
    const ConvertCase& c = GetParam();
    EXPECT_EQ(Convert(c.wep), c.bft) << c.what;
}

// Builds runs of one character, so lines can be made exactly 63, 64 or 130 characters long.
QByteArray Repeat(char ch, int n) { return QByteArray(n, ch); }

// Each listing line is the name, then the values of PIN, WED, POL and BLK, a literal "-", a -1,
// and the value of LMP, with -1 for a missing value and CR LF at the end. For example "J1 PIN 10",
// "J1 WED 2" and "J1 LMP 300" give "J1 10 2 -1 -1 - -1 300". In the length cases "J1 PIN " plus 56
// sevens is 63 characters, and the value is cut to 7. "J1 PIN 1" plus 55 blanks is 63, so Q begins
// a new line. 9 + 54 + 9 + 54 + 4 is 130.
const ConvertCase kConvertCases[] = {
    {"three attributes of one connector", "J1 PIN 10\nJ1 WED 2\nJ1 LMP 300\n",
     "J1 10 2 -1 -1 - -1 300\r\n"},
    {"each type fills its own field", "K PIN 1\nK WED 2\nK POL 3\nK BLK 4\nK LMP 5\n",
     "K 1 2 3 4 - -1 5\r\n"},
    {"of two lines of a type the one that sorts last wins", "J1 PIN 8\nJ1 PIN 12\n",
     "J1 8 -1 -1 -1 - -1 -1\r\n"},
    {"only other types gives all -1", "X1 FOO 3\nX1 BAR 4\n", "X1 -1 -1 -1 -1 - -1 -1\r\n"},
    {"type compare is case-sensitive", "J2 pin 5\nJ2 Wed 6\n", "J2 -1 -1 -1 -1 - -1 -1\r\n"},
    {"J1 before J10 since a blank sorts before digits", "J10 PIN 3\nJ1 PIN 2\n",
     "J1 2 -1 -1 -1 - -1 -1\r\nJ10 3 -1 -1 -1 - -1 -1\r\n"},
    {"connectors come in byte order, upper case before lower", "b PIN 1\nB PIN 2\nA PIN 3\n",
     "A 3 -1 -1 -1 - -1 -1\r\nB 2 -1 -1 -1 - -1 -1\r\nb 1 -1 -1 -1 - -1 -1\r\n"},
    {"bytes above 127 sort after ASCII", "\xC4X PIN 1\nZ PIN 2\n",
     "Z 2 -1 -1 -1 - -1 -1\r\n\xC4X 1 -1 -1 -1 - -1 -1\r\n"},
    {"a line with leading blanks sorts first and makes its own output line",
     "J1 PIN 4\n  J1 WED 7\nJ0 PIN 1\n",
     "J1 -1 7 -1 -1 - -1 -1\r\nJ0 1 -1 -1 -1 - -1 -1\r\nJ1 4 -1 -1 -1 - -1 -1\r\n"},
    {"runs of blanks separate fields, extra fields ignored", "J3   PIN    9   extra more\n",
     "J3 9 -1 -1 -1 - -1 -1\r\n"},
    {"a tab is part of a field", "J4\tX PIN 9\nJ4\tPIN 8\n",
     "J4\tPIN -1 -1 -1 -1 - -1 -1\r\nJ4\tX 9 -1 -1 -1 - -1 -1\r\n"},
    {"CR LF line ends", "J1 PIN 10\r\nJ1 WED 2\r\n", "J1 10 2 -1 -1 - -1 -1\r\n"},
    {"empty lines anywhere, no final line feed", "\n\nJ1 PIN 10\n\r\n\nJ1 WED 2",
     "J1 10 2 -1 -1 - -1 -1\r\n"},
    {"final line with a line feed gives the same", "\n\nJ1 PIN 10\n\r\n\nJ1 WED 2\n",
     "J1 10 2 -1 -1 - -1 -1\r\n"},
    {"empty input gives an empty listing", "", ""},
    {"only empty lines give an empty listing", "\n\r\n\n", ""},
    {"a line of blanks names no connector", "   \nJ1 PIN 1\n", "J1 1 -1 -1 -1 - -1 -1\r\n"},
    {"a line of 63 characters is one line", "J1 PIN " + Repeat('7', 56) + "\n",
     "J1 7777777 -1 -1 -1 - -1 -1\r\n"},
    {"a line of 64 characters is a line of 63 and a line of one",
     "J1 PIN 1" + Repeat(' ', 55) + "Q\n", "J1 1 -1 -1 -1 - -1 -1\r\nQ -1 -1 -1 -1 - -1 -1\r\n"},
    {"a line of 130 characters is three pieces, split anywhere",
     "AAA WED 5" + Repeat(' ', 54) + "BBB LMP 7" + Repeat(' ', 54) + "CCCC\n",
     "AAA -1 5 -1 -1 - -1 -1\r\nBBB -1 -1 -1 -1 - -1 7\r\nCCCC -1 -1 -1 -1 - -1 -1\r\n"},
    {"fields over capacity are cut: name 15, value 7",
     "ABCDEFGHIJKLMNOPQ PIN 123456789\nABCDEFGHIJKLMNOZZ WED 1\n",
     "ABCDEFGHIJKLMNO 1234567 1 -1 -1 - -1 -1\r\n"},
    {"a type over its capacity is cut before it is compared", "J5 PINXXXXXXXXXXXXXXX 4\n",
     "J5 -1 -1 -1 -1 - -1 -1\r\n"},
    {"a line without a value changes no field", "J6 PIN\nJ6 WED 3\n", "J6 -1 3 -1 -1 - -1 -1\r\n"},
    {"a line with a name only still makes a connector", "J7\n", "J7 -1 -1 -1 -1 - -1 -1\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OldxlatConvert, ::testing::ValuesIn(kConvertCases));

// The names C100000 to C104999 are all the same length, so their byte order is their input order
// and the expected listing can be built in the same loop.
TEST(Oldxlat, LongLinesAndManyRecordsAreHandled) {
    QByteArray wep;
    QByteArray bft;
    for (int i = 0; i < 5000; ++i) {
        QByteArray name = "C" + QByteArray::number(100000 + i);
        wep += name + " PIN " + QByteArray::number(i % 100) + "\n";
        bft += name + " " + QByteArray::number(i % 100) + " -1 -1 -1 - -1 -1\r\n";
    }
    // One long line without blanks: pieces of 63 characters and a rest of 19, all cut to the
    // same 15-character name, so they make one connector after the others.
    wep += Repeat('x', 100000);
    // Every 'x' name sorts after the names that begin with 'C', so its line comes last.
    EXPECT_EQ(Convert(wep), bft + Repeat('x', 15) + " -1 -1 -1 -1 - -1 -1\r\n");
}

// Peak memory of oldxlat in KiB on one input, from the kernel's account of the child.
long PeakKiB(const QString& input) {
    // fork and execl, not QProcess, so that wait4 can return this one child's resource usage. On
    // Linux ru_maxrss is in KiB. Returns -1 if the fork fails or wait4 reaps nothing.
    const QByteArray program = kProgram.toLocal8Bit();
    const QByteArray argument = input.toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        execl(program.constData(), program.constData(), argument.constData(), nullptr);
        // A failed exec leaves with 127 at once, without running the test process's own code in
        // the child. The status check below then reports it.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    return usage.ru_maxrss;
}

// Many short lines: memory stays within a small multiple of the input (it once held a string per
// field and per output line, some seventy times the input).
TEST(Oldxlat, ManyShortLinesNeedLittleMoreMemoryThanTheInput) {
#if defined(VORN_ADDRESS_SANITIZED)
    GTEST_SKIP() << "the address sanitizer's shadow memory hides the figure";
#endif
    // Each line is 9 to 15 bytes, so the 16 MiB loop writes well over 400001 lines. Every name
    // from C0 to C400000 therefore appears, and the listing has 400001 lines.
    static const char* const kTypes[] = {"PIN", "WED", "POL", "BLK", "LMP"};
    QByteArray wep;
    // Reserving ahead keeps the test's own buffer from reallocating over and over while it grows.
    // The measured peak is the child's only.
    wep.reserve(24 << 20);
    for (int i = 0; wep.size() < (16 << 20); ++i) {
        wep += "C" + QByteArray::number(i % 400001) + " " + kTypes[i % 5] + " " +
               QByteArray::number(i % 97) + "\n";
    }
    const QString dir = TestEnv::NewTempDir();
    WriteFile(dir + "/BIG.wep", wep);
    const long peak = PeakKiB(dir + "/BIG.wep");
    const long inputKiB = long(wep.size() / 1024);
    EXPECT_GT(peak, 0);
    // The bound allows four times the input plus 32 MiB for the program and its libraries.
    EXPECT_LT(peak, 4 * inputKiB + 32 * 1024) << "input " << inputKiB << " KiB";
    const QByteArray bft = ReadFile(dir + "/BIG.bft");
    EXPECT_EQ(bft.count('\n'), 400001);
    // C0 comes first because a blank sorts before any digit, which also puts it before
    // C00001-style longer names.
    EXPECT_TRUE(bft.startsWith("C0 ")) << bft.left(40).toStdString();
}

// Paths relative to a fresh temporary folder; subfolders are created before the run.
struct PathCase {
    const char* what;
    QString inputName;   // below the temporary folder
    QString outputName;  // expected .bft below the temporary folder
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what; }

class OldxlatPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(OldxlatPath, WritesBesideTheInput) {
    const PathCase& c = GetParam();
    const QString dir = TestEnv::NewTempDir();
    const QString input = dir + "/" + c.inputName;
    // Creates folders in the input path such as "my jobs" or "A.B".
    ASSERT_TRUE(QDir().mkpath(QFileInfo(input).absolutePath()));
    WriteFile(input, "J1 PIN 2\n");
    RunResult result = RunOldxlat({input});
    EXPECT_EQ(result.exitCode, 1) << c.what;
    EXPECT_EQ(ReadFile(dir + "/" + c.outputName), QByteArray("J1 2 -1 -1 -1 - -1 -1\r\n"))
        << c.what;
}

// The last dot of the whole path is replaced, even when it sits in a folder name. So "A.B/ABC"
// writes "A.bft" beside the folder, and a path without any dot gets ".bft" appended.
const PathCase kPathCases[] = {
    {"plain name", "ABC.WEP", "ABC.bft"},
    {"blanks in folder and file", "my jobs/old harness.wep", "my jobs/old harness.bft"},
    {"only the last dot counts", "job.v2/abc.def.wep", "job.v2/abc.def.bft"},
    {"a dot in a folder name and none in the file name", "A.B/ABC", "A.bft"},
    {"no dot at all: .bft appended", "plain/ABC", "plain/ABC.bft"},
    {"a name ending in a dot", "ABC.", "ABC.bft"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OldxlatPath, ::testing::ValuesIn(kPathCases));

// The old listing is longer than the new one, so any leftover 'z' would show that the file was not
// cut to the new length.
TEST(Oldxlat, OverwritesAnExistingListing) {
    const QString dir = TestEnv::NewTempDir();
    WriteFile(dir + "/X.bft", QByteArray(5000, 'z'));
    WriteFile(dir + "/X.wep", "J1 PIN 1\n");
    EXPECT_EQ(RunOldxlat({dir + "/X.wep"}).exitCode, 1);
    EXPECT_EQ(ReadFile(dir + "/X.bft"), QByteArray("J1 1 -1 -1 -1 - -1 -1\r\n"));
}

// The listing takes the place of a regular file only: a link is never written through and a
// pipe never waited on.
TEST(Oldxlat, TheListingReplacesOnlyARegularFile) {
    // plant puts something at the listing's path that leads to the victim file. The victim must
    // keep its bytes in every case.
    const QByteArray precious = "a file of the user's own\n";
    const struct {
        const char* what;
        std::function<bool(const QString& path, const QString& victim)> plant;
        int exitCode;
        const char* reason;  // after "cannot create PATH: "
    } cases[] = {
        {"a link", [](auto& path, auto& victim) { return QFile::link(victim, path); }, 2,
         "it is a symbolic link, not a file"},
        {"a hard link",
         [](auto& path, auto& victim) {
             // A hard link is itself a regular file, so the run succeeds, yet the victim stays
             // unchanged. The listing replaces the name rather than writing into the shared file.
             return ::link(QFile::encodeName(victim), QFile::encodeName(path)) == 0;
         },
         1, ""},
        {"a named pipe",
         [](auto& path, auto&) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; }, 2,
         "it is a named pipe, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = TestEnv::NewTempDir();
        const QString victim = dir + "/precious.txt";
        WriteFile(victim, precious);
        WriteFile(dir + "/X.wep", "J1 PIN 1\n");
        const QString output = dir + "/X.bft";
        ASSERT_TRUE(c.plant(output, victim));
        const RunResult result = RunOldxlat({dir + "/X.wep"});
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(ReadFile(victim), precious);
        if (c.exitCode == 1) {
            EXPECT_EQ(ReadFile(output), QByteArray("J1 1 -1 -1 -1 - -1 -1\r\n"));
        } else {
            // reason completes the message after "cannot create PATH: ".
            EXPECT_EQ(QString::fromLocal8Bit(result.stderrText),
                      "oldxlat: cannot create " + output + ": " + c.reason + "\n");
        }
        // System lists pipes and links as well, so the check shows that the planted entry is still
        // or again named X.bft and that no other file was left behind.
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList({"precious.txt", "X.bft", "X.wep"}));
    }
}

// A conversion the system refuses to write whole (under a file size limit here, as a full disk
// refuses it) ends with the failure code and its cause, and leaves the listing that was there
// byte for byte.
TEST(Oldxlat, AFailedConversionKeepsTheListingThatWasThere) {
    const QString dir = TestEnv::NewTempDir();
    const QByteArray old = "OLD 1 -1 -1 -1 - -1 -1\r\n";
    WriteFile(dir + "/X.bft", old);
    QByteArray wep;
    for (int i = 0; i < 400; ++i) wep += "J" + QByteArray::number(i) + " PIN 1\n";
    WriteFile(dir + "/X.wep", wep);  // a listing of about 10 KB
    QProcess process;
    // Runs in the child between fork and exec.
    process.setChildProcessModifier([] {
        // The signal's default, as a shell gives it.
        struct sigaction fallback {};
        // An ignored signal stays ignored across exec, so the default is set back, as a shell
        // would start the program.
        fallback.sa_handler = SIG_DFL;
        ::sigaction(SIGXFSZ, &fallback, nullptr);
        // 4096 bytes is below the roughly 10 KB listing of 400 lines, so writing it fails with
        // EFBIG partway through.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(kProgram, {dir + "/X.wep"});
    ASSERT_TRUE(process.waitForFinished(10000)) << "oldxlat did not finish";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()),
              "oldxlat: cannot write " + dir + "/X.bft: " +
                  QString::fromStdString(std::system_category().message(EFBIG)) + "\n");
    EXPECT_EQ(ReadFile(dir + "/X.bft"), old);
    // Hidden is included so that a leftover dot-named file in the folder would also show.
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"X.bft", "X.wep"}));
}

TEST(Oldxlat, WrongArgumentCountWritesNothingAndAnswersZero) {
    const QString dir = TestEnv::NewTempDir();
    WriteFile(dir + "/A.wep", "J1 PIN 1\n");
    WriteFile(dir + "/B.wep", "J1 PIN 1\n");
    // Both no argument and two arguments end with 0.
    EXPECT_EQ(RunOldxlat({}).exitCode, 0);
    EXPECT_EQ(RunOldxlat({dir + "/A.wep", dir + "/B.wep"}).exitCode, 0);
    EXPECT_FALSE(QFile::exists(dir + "/A.bft"));
    EXPECT_FALSE(QFile::exists(dir + "/B.bft"));
}

TEST(Oldxlat, UnreadableInputWritesNothingAndFails) {
    const QString dir = TestEnv::NewTempDir();
    struct {
        const char* what;
        QString input;
        QString output;
    } cases[] = {
        {"missing file", dir + "/missing.wep", dir + "/missing.bft"},
        {"a folder", dir + "/folder.wep", dir + "/folder.bft"},
    };
    // A folder named like an input file, so that opening it for reading fails.
    ASSERT_TRUE(QDir().mkpath(dir + "/folder.wep"));
    for (const auto& c : cases) {
        RunResult result = RunOldxlat({c.input});
        EXPECT_EQ(result.exitCode, 2) << c.what;
        EXPECT_FALSE(QFile::exists(c.output)) << c.what;
        // Exactly one line of message, and it begins with the program name.
        EXPECT_EQ(result.stderrText.count('\n'), 1) << c.what;
        EXPECT_TRUE(result.stderrText.startsWith("oldxlat: ")) << c.what;
    }
}

TEST(Oldxlat, UnwritableOutputFolderFails) {
    const QString dir = TestEnv::NewTempDir();
    // The output path names an existing folder, which cannot be created as a file.
    ASSERT_TRUE(QDir().mkpath(dir + "/busy.bft"));
    WriteFile(dir + "/busy.wep", "J1 PIN 1\n");
    RunResult result = RunOldxlat({dir + "/busy.wep"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.stderrText.count('\n'), 1);
}

// Only a regular file is read, and only up to a size no attribute listing reaches: a named
// pipe, an endless device and a huge file end at once with the failure code and a line naming
// the file.
TEST(Oldxlat, OnlyARegularFileOfSaneSizeIsRead) {
    const QString dir = TestEnv::NewTempDir();
    const QString pipe = dir + "/PIPE.wep";
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    // Sparse: it takes no room on the disk.
    const QString huge = dir + "/HUGE.wep";
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over 64 MiB, just past the size limit that is read. resize extends the file
        // without writing data.
        ASSERT_TRUE(file.resize((qint64(64) << 20) + 1));
    }
    const struct {
        const char* what;
        QString input;
        QString output;
        const char* reason;
    } cases[] = {
        {"named pipe", pipe, dir + "/PIPE.bft", "it is a named pipe, not a file"},
        {"endless device", "/dev/zero", "/dev/zero.bft", "it is a device, not a file"},
        {"file over 64 MiB", huge, dir + "/HUGE.bft",
         "larger than 64 MiB, which no attribute listing is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess process;
#if !defined(VORN_ADDRESS_SANITIZED)
        // A reader without bounds fails here instead of taking the machine's memory.
        process.setChildProcessModifier([] {
            // The address space is capped at 1 GiB. The cap is not set in sanitized builds.
            const rlimit cap{rlim_t{1} << 30, rlim_t{1} << 30};
            ::setrlimit(RLIMIT_AS, &cap);
        });
#endif
        process.start(kProgram, {c.input});
        ASSERT_TRUE(process.waitForFinished(10000)) << "oldxlat did not finish";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()),
                  "oldxlat: cannot read " + c.input + ": " + c.reason + "\n");
        EXPECT_FALSE(QFile::exists(c.output));
    }
}

}  // namespace
