/*
 * Runs the support-file loaders against a real program folder and the open document. It checks
 * what ends up in the sequence list table and in the component and macro libraries, and which
 * message boxes appear. The fixture points VORN_PROGRAM_DIR at a fresh temporary folder for each
 * test, clears the session's remembered problems and restores the variable afterwards. Tests write
 * files there or switch to the shipped copies. PromptScript states the boxes each step must show,
 * and the remembered problems make a missing or unreadable file be told once a session unless a
 * test clears them or hands the loaders its own.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <string>

#include "BusyPointerLog.h"
#include "ChildRun.h"
#include "DocumentTestAccess.h"
#include "HeadlessMainWindow.h"
#include "PromptScript.h"
#include "SessionDocument.h"
#include "TestEnv.h"
#include "TestSessionObjects.h"
#include "document/SupportFileCache.h"
#include "document/SupportFiles.h"
#include "document/modSupportLoaders.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CSystemSequenceTable.h"
#include "model/Document.h"
#include "model/NetlistTeardown.h"
#include "model/modNetlists.h"
#include "platform/MessageReport.h"

namespace {

// An 85-byte record built here, apart from the shipped generator.
QByteArray Record(const QByteArray& command, const QByteArray& type2 = "0",
                  const QByteArray& high = "0") {
    // The same padding as in the parser tests: each field is cut or space-filled to its width, 85
    // bytes in all, with the description fixed.
    auto pad = [](QByteArray text, int width) {
        text.truncate(width);
        return text + QByteArray(width - text.size(), ' ');
    };
    return pad(command, 15) + pad("1", 2) + pad(type2, 2) + pad("0", 2) + pad(high, 6) +
           pad("SOME COMMAND", 50) + pad("1", 8);
}

// Numbered from CMD1, so the 250th record is CMD250 and lands in row 250.
QByteArray Records(int n) {
    QByteArray bytes;
    for (int i = 1; i <= n; ++i) bytes += Record("CMD" + QByteArray::number(i));
    return bytes;
}

class SupportLoaders : public ::testing::Test {
protected:
    void SetUp() override {
        DocumentTestAccess::OpenEmpty();
        // Nothing told yet, as at a program's start.
        TestSessionObjects::Get().support.problems = {};
        HeadlessMainWindow::Installed().Clear();
        // The old value is saved before the redirect so that TearDown can put it back and later
        // tests see the original program folder.
        savedProgramDir_ = qgetenv("VORN_PROGRAM_DIR");
        programDir_ = TestEnv::NewTempDir();
        qputenv("VORN_PROGRAM_DIR", programDir_.toLocal8Bit());
    }
    void TearDown() override {
        qputenv("VORN_PROGRAM_DIR", savedProgramDir_);
        DropDocument();
    }

    // Writes straight into the temporary program folder, replacing any file of that name; a short
    // write fails the test.
    void Write(const char* name, const QByteArray& bytes) {
        QFile file(programDir_ + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Loads the shipped support files (the test main's copy of data/).
    void UseShippedFiles() { qputenv("VORN_PROGRAM_DIR", TestEnv::ProgramDir().toLocal8Bit()); }
    // Dereferences the main netlist, so tests call EnsureMainNetlist before using it.
    CSystemSequenceTable& List() { return *State().MainNetlist()->SequenceListTable; }

    QString programDir_;
    QByteArray savedProgramDir_;
};

TEST_F(SupportLoaders, SequenceListRecordCounts) {
    struct {
        const char* what;
        QByteArray bytes;
        int rows;
    } cases[] = {
        {"0 bytes", QByteArray(), 0},
        {"2 records and a partial one", Records(2) + QByteArray(30, 'P'), 2},
        {"3 records and 10 more bytes", Records(3) + QByteArray(10, 'P'), 3},
        {"250 records", Records(250), 250},
    };
    EnsureMainNetlist();
    // The same table is reloaded for each case, and its row count matches each case exactly, so a
    // load replaces the earlier rows rather than adding to them. A trailing partial record is
    // ignored, and the table keeps 7 columns.
    for (const auto& c : cases) {
        Write("VORN.SQI", c.bytes);
        EXPECT_TRUE(LoadSystemSequenceList()) << c.what;
        EXPECT_EQ(List().gridarray.RowCount(), c.rows) << c.what;
        EXPECT_EQ(List().gridarray.ColumnCount(), 7) << c.what;
    }
    // After the last case, row 250 holds CMD250 padded to the 15-character command width.
    EXPECT_EQ(List().gridarray.At(250, 0).ToString(), QString("CMD250").leftJustified(15));
}

// One record past 250 fails with a critical box that names the folder. The busy pointer is
// restored afterwards, and the 250 rows read before the failure remain.
TEST_F(SupportLoaders, SequenceListOf251RecordsFailsWithTheMessage) {
    EnsureMainNetlist();
    Write("VORN.SQI", Records(251));
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          "Error reading sequence list file\nVORN.SQI in the program folder " +
                              programDir_ + " holds more than 250 instructions.",
                          MsgIcon::Critical, "Abort File Read");
    EXPECT_FALSE(LoadSystemSequenceList());
    EXPECT_TRUE(BusyPointerLog::Idle());
    EXPECT_EQ(List().gridarray.RowCount(), 250);  // the rows written up to the failure stay
    EXPECT_EQ(List().gridarray.At(250, 0).ToString().trimmed(), "CMD250");
}

// Fields are stored with their padding and the high value is cut to five characters.
// GetCommandType finds the command regardless of case and surrounding blanks.
TEST_F(SupportLoaders, SequenceListFieldsAsStored) {
    EnsureMainNetlist();
    Write("VORN.SQI", Record("DELAY", "1", "12345X"));
    EXPECT_TRUE(LoadSystemSequenceList());
    ASSERT_EQ(List().gridarray.RowCount(), 1);
    EXPECT_EQ(List().gridarray.At(1, 0).ToString(), "DELAY          ");
    EXPECT_EQ(List().gridarray.At(1, 4).ToString(), "12345");
    EXPECT_EQ(List().GetCommandType(" delay "), 1);
}

// A missing file is not a failure: the load returns true with an empty table, shows an exclamation
// box and creates no file.
TEST_F(SupportLoaders, MissingSequenceListIsEmptyAndNotCreated) {
    EnsureMainNetlist();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "VORN.SQI was not found", MsgIcon::Exclamation,
                          "Support File Not Available");
    EXPECT_TRUE(LoadSystemSequenceList());
    EXPECT_EQ(List().gridarray.RowCount(), 0);
    EXPECT_FALSE(QFile::exists(programDir_ + "/VORN.SQI"));
}

// With no main netlist the load fails before the file matters. After EnsureMainNetlist, a folder
// in the file's place fails with the folder reason in the message.
TEST_F(SupportLoaders, SequenceListFailures) {
    PromptScript prompts;
    // No MAIN yet.
    Write("VORN.SQI", Records(1));
    prompts.ExpectMessage(MsgResult::OK, "Error reading sequence list file", MsgIcon::Critical,
                          "Abort File Read");
    EXPECT_FALSE(LoadSystemSequenceList());
    // A file that cannot be read.
    EnsureMainNetlist();
    ASSERT_TRUE(QFile::remove(programDir_ + "/VORN.SQI"));
    ASSERT_TRUE(QDir().mkpath(programDir_ + "/VORN.SQI"));
    prompts.ExpectMessage(MsgResult::OK,
                          "Error reading sequence list file\nVORN.SQI in the program folder " +
                              programDir_ + " could not be read: it is a folder, not a file.",
                          MsgIcon::Critical, "Abort File Read");
    EXPECT_FALSE(LoadSystemSequenceList());
}

// The shipped list gives 197 rows, each with a known type from 0 to 8; an unknown command gets -1.
TEST_F(SupportLoaders, ShippedSequenceListLoads) {
    UseShippedFiles();
    EnsureMainNetlist();
    EXPECT_TRUE(LoadSystemSequenceList());
    EXPECT_EQ(List().gridarray.RowCount(), 197);
    for (int row = 1; row <= List().gridarray.RowCount(); ++row) {
        const int type = List().GetCommandType(List().gridarray.At(row, 0).ToString());
        EXPECT_TRUE(type >= 0 && type <= 8) << row;
    }
    EXPECT_EQ(List().GetCommandType(" test "), 2);
    EXPECT_EQ(List().GetCommandType("goto"), 3);
    EXPECT_EQ(List().GetCommandType("Message"), 4);
    EXPECT_EQ(List().GetCommandType("AUTO"), 5);
    EXPECT_EQ(List().GetCommandType("MBEGIN"), 1);
    EXPECT_EQ(List().GetCommandType("MEND"), 0);
    EXPECT_EQ(List().GetCommandType("PLABEL2"), 8);
    EXPECT_EQ(List().GetCommandType("NOSUCH"), -1);
}

// Library items are numbered from 1. The shipped component library has six entries and the macro
// library none.
TEST_F(SupportLoaders, ShippedLibrariesLoad) {
    UseShippedFiles();
    EXPECT_TRUE(LoadDeviceList());
    ASSERT_EQ(State().ComponentLibrary().Count(), 6);
    EXPECT_EQ(State().ComponentLibrary().Item(1)->ComponentName, "DIODE");
    EXPECT_EQ(State().ComponentLibrary().Item(1)->Side1, "Anode Circuit");
    EXPECT_TRUE(LoadMacroList());
    EXPECT_EQ(State().MacroLibrary().Count(), 0);
}

// The lines are DIODE, an empty line, a 22-field line and LAST. The load keeps the two entries
// before the bad line, returns false and never reaches LAST.
TEST_F(SupportLoaders, DeviceListAppendsAndStopsAtALineOfTooManyFields) {
    QByteArray tooMany = "BAD";
    for (int i = 0; i < 21; ++i) tooMany += ",x";
    Write("VORN.DEV",
          "DIODE, Anode ,Cathode,Silicon diode\r\n\r\n" + tooMany + "\r\nLAST,a,b,c\r\n");
    EXPECT_FALSE(LoadDeviceList());
    ASSERT_EQ(State().ComponentLibrary().Count(), 2);
    EXPECT_EQ(State().ComponentLibrary().Item(1)->Side1, "Anode ");
    EXPECT_EQ(State().ComponentLibrary().Item(2)->ComponentName, "");
    EXPECT_FALSE(LoadDeviceList());  // appends again, without emptying first
    EXPECT_EQ(State().ComponentLibrary().Count(), 4);
}

// Both missing libraries load as empty with one box each, and neither file is created.
TEST_F(SupportLoaders, MissingLibrariesAreEmptyAndNotCreated) {
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "VORN.DEV was not found");
    prompts.ExpectMessage(MsgResult::OK, "VORN.MAC was not found");
    EXPECT_TRUE(LoadDeviceList());
    EXPECT_TRUE(LoadMacroList());
    EXPECT_EQ(State().ComponentLibrary().Count(), 0);
    EXPECT_EQ(State().MacroLibrary().Count(), 0);
    EXPECT_FALSE(QFile::exists(programDir_ + "/VORN.DEV"));
    EXPECT_FALSE(QFile::exists(programDir_ + "/VORN.MAC"));
}

// Folders in the files' places make both loads fail, each box naming its file in the program
// folder.
TEST_F(SupportLoaders, UnreadableLibrariesFail) {
    ASSERT_TRUE(QDir().mkpath(programDir_ + "/VORN.DEV"));
    ASSERT_TRUE(QDir().mkpath(programDir_ + "/VORN.MAC"));
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "VORN.DEV in the program folder");
    prompts.ExpectMessage(MsgResult::OK, "VORN.MAC in the program folder");
    EXPECT_FALSE(LoadDeviceList());
    EXPECT_FALSE(LoadMacroList());
}

// For each case the fixture is torn down and set up again, giving a fresh folder, document and
// problem record. The first load shows one box with the reason and what stays empty. A second load
// in the same session shows none, and the remembered problem text equals the reason.
TEST_F(SupportLoaders, AMissingOrUnreadableSupportFileIsToldOnceWithItsFolder) {
    EnsureMainNetlist();
    const struct {
        const char* name;
        bool folder;  // a folder in the file's place: there but unreadable
        std::function<void()> load;
        const char* problem;  // after the file name and the program folder
        const char* contents;
    } cases[] = {
        {"VORN.SQI", false, [] { LoadSystemSequenceList(); },
         " was not found in the program folder ", "sequence instructions"},
        {"VORN.DEV", false, [] { LoadDeviceList(); }, " was not found in the program folder ",
         "component library"},
        {"VORN.MAC", false, [] { LoadMacroList(); }, " was not found in the program folder ",
         "macro library"},
        {"VORN.DEV", true, [] { LoadDeviceList(); }, " in the program folder ",
         "component library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.folder ? " unreadable" : " missing"));
        TearDown();
        SetUp();
        EnsureMainNetlist();
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(programDir_ + "/" + c.name));
        }
        const QString problem =
            QString::fromLatin1(c.name) +
            (c.folder
                 ? QStringLiteral(" in the program folder ") + programDir_ +
                       QStringLiteral(" could not be read: it is a folder, "
                                      "not a file.")
                 : QStringLiteral(" was not found in the program folder ") + programDir_ + u'.');
        {
            PromptScript prompts;
            prompts.ExpectMessage(
                MsgResult::OK,
                problem + QStringLiteral("\nUntil it can be read there, the ") +
                    QLatin1String(c.contents) +
                    QStringLiteral(" stay empty: reinstall the program, or copy ") +
                    QLatin1String(c.name) + QStringLiteral(" into that folder."),
                MsgIcon::Exclamation, "Support File Not Available");
            c.load();
        }
        // Said once a session; the compile finds the reason.
        c.load();
        EXPECT_EQ(TestSessionObjects::Get().support.problems.byName.value(QLatin1String(c.name)),
                  problem);
        // A file cannot be written where a folder stands, so only the missing cases go on. Writing
        // an empty file and loading again removes the remembered problem.
        if (c.folder) continue;
        Write(c.name, QByteArray());
        c.load();
        EXPECT_FALSE(
            TestSessionObjects::Get().support.problems.byName.contains(QLatin1String(c.name)));
    }
}

TEST_F(SupportLoaders, MacroListSkipsBlankLinesAndReportsBadLinesOnce) {
    Write("VORN.MAC", "M1,1,TEST,MAIN\r\n\r\nM1,2.5,DELAY,5\r\nM1,zz,GOTO,1\r\nM2,3.5,END\r\n");
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "line 4");
    EXPECT_TRUE(LoadMacroList());
    ASSERT_EQ(State().MacroLibrary().Count(), 3);
    EXPECT_EQ(State().MacroLibrary().Item(2)->Sequence, 2);
    EXPECT_EQ(State().MacroLibrary().Item(3)->MacroName, "M2");
    EXPECT_EQ(State().MacroLibrary().Item(3)->Sequence, 4);
    // The next document load reads the same file: no second message.
    DestroyAllNetlists();
    EXPECT_TRUE(LoadMacroList());
    EXPECT_EQ(State().MacroLibrary().Count(), 3);
}

// Without a cache every load reads the files; with one each is read once, its problem still
// remembered and told as at its first read.
TEST_F(SupportLoaders, InstalledCacheReadsEachFileOnce) {
    Write("VORN.DEV", "DIODE,Anode,Cathode,Silicon diode\r\n");
    SupportFileCache cache;
    // The session holds only a pointer to this local cache, and it is set back to nullptr below
    // before the cache goes out of scope.
    TestSessionObjects::Get().support.cache = &cache;
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "VORN.MAC was not found");
    EXPECT_TRUE(LoadDeviceList());
    EXPECT_TRUE(LoadMacroList());
    // The files change after the first reads; while the cache is installed, the loads below must
    // still see the first contents.
    Write("VORN.DEV", "LAST,a,b,c\r\n");
    Write("VORN.MAC", "M1,1,TEST,MAIN\r\n");
    // A new program: a fresh document, nothing told yet.
    DocumentTestAccess::OpenEmpty();
    TestSessionObjects::Get().support.problems = {};
    // The problems were cleared with the new document, so the remembered missing macro file is
    // told again.
    prompts.ExpectMessage(MsgResult::OK, "VORN.MAC was not found");
    EXPECT_TRUE(LoadDeviceList());
    EXPECT_TRUE(LoadMacroList());
    EXPECT_EQ(State().ComponentLibrary().Item(1)->ComponentName, "DIODE");
    EXPECT_EQ(State().MacroLibrary().Count(), 0);
    EXPECT_TRUE(
        TestSessionObjects::Get().support.problems.byName.contains(QStringLiteral("VORN.MAC")));

    // With the cache removed, the loads read the changed files: LAST and one macro.
    TestSessionObjects::Get().support.cache = nullptr;
    DocumentTestAccess::OpenEmpty();
    EXPECT_TRUE(LoadDeviceList());
    EXPECT_TRUE(LoadMacroList());
    EXPECT_EQ(State().ComponentLibrary().Item(1)->ComponentName, "LAST");
    EXPECT_EQ(State().MacroLibrary().Count(), 1);
}

// What the loaders keep is their caller's: the support files a test hands them, not the
// session's, which has told nothing yet.
TEST_F(SupportLoaders, WhatTheLoadersKeepIsTheirCallers) {
    Write("VORN.MAC", "M1,zz,GOTO,1\r\n");
    SupportFiles own;
    PromptScript prompts;
    for (int load = 1; load <= 2; ++load) {
        MessageReport told;
        EXPECT_TRUE(LoadDeviceList(State(), own, told));
        EXPECT_TRUE(LoadMacroList(State(), own, told));
        if (load == 1) {
            prompts.ExpectMessage(MsgResult::OK, "VORN.DEV was not found");
            prompts.ExpectMessage(MsgResult::OK, "line 1");
        }
        told.Show();  // the second load tells nothing
    }
    // Only the caller's SupportFiles remembers, and the session's record is untouched, so the
    // session loads below tell both problems again.
    EXPECT_TRUE(own.problems.byName.contains(QStringLiteral("VORN.DEV")));
    EXPECT_TRUE(TestSessionObjects::Get().support.problems.byName.isEmpty());

    prompts.ExpectMessage(MsgResult::OK, "VORN.DEV was not found");
    prompts.ExpectMessage(MsgResult::OK, "line 1");
    EXPECT_TRUE(LoadDeviceList());
    EXPECT_TRUE(LoadMacroList());
}

}  // namespace

// A library of more lines than the program can use: only as many entries as it can use are
// read, in bounded memory (a child process whose added memory is capped at a few times the
// file's size), and the box says where the library was cut, once a session.
TEST_F(SupportLoaders, ALibraryIsReadOnlyAsFarAsTheProgramCanUseIt) {
    EnsureMainNetlist();
    const struct {
        const char* name;
        QByteArray line;
        std::function<bool()> load;
        std::function<int()> count;
        const char* contents;
    } cases[] = {
        {"VORN.DEV", "a\n", [] { return LoadDeviceList(); },
         [] { return State().ComponentLibrary().Count(); }, "component library"},
        {"VORN.MAC", "M,1,T,P\n", [] { return LoadMacroList(); },
         [] { return State().MacroLibrary().Count(); }, "macro library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Four megabytes of one repeated line: "a\n" gives 2,097,152 lines and "M,1,T,P\n"
        // 524,288, both far over 32767.
        Write(c.name, c.line.repeated((4 << 20) / c.line.size()));  // 4 MB
        // The loads run in a child process whose memory is capped at 32 << 20 bytes, eight times
        // the file's size. The child hands back its report as one string so that the parent can
        // compare it.
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] {
                QStringList report;
                PromptScript prompts;
                // One box of any text is expected; its title and text are checked through the
                // report instead.
                prompts.ExpectMessage(MsgResult::OK);
                // Each load stops at 32767 entries and returns true. The second appends another
                // 32767, for 65534 in all, and shows no second box.
                for (int load = 1; load <= 2; ++load) {
                    const bool read = c.load();
                    report << (read ? "read " : "failed ") + QString::number(c.count());
                }
                for (const auto& box : prompts.Boxes()) report << box.title + u'|' + box.text;
                return report.join(u'\n').toStdString();
            },
            60000, rlim_t{32} << 20);
        // Shows that the child finished its loads under the memory cap.
        EXPECT_TRUE(run.ended) << "the load did not end in bounded memory";
        // The second load appends again, and tells nothing new.
        EXPECT_EQ(run.report,
                  QStringLiteral("read 32767\nread 65534\nSupport File Too Large|%1 "
                                 "in the program folder %2 holds more than 32767 "
                                 "entries, more than the program can use: the %3 "
                                 "ends before line 32768, and the lines from there "
                                 "on were left out.\nKeep at most 32767 entries in "
                                 "%1: put back the %1 that came with the program, "
                                 "or take out the entries that are not needed.")
                      .arg(QLatin1String(c.name), programDir_, QLatin1String(c.contents))
                      .toStdString());
    }
}
