/*
 * Tests the old-archive import driver, ImportOldArchive, with member readers that read nothing. It
 * checks unpacking, the JOB.con header lines, refusals and their wording, unpacking limits, member
 * lookup by letter case, warnings, backup moves and the removal of the scratch folder. Each test
 * writes an archive into source_ with the LegacyTest helpers and runs the import with scripted
 * decisions under a PromptScript that expects each box. It then checks what is left in source_,
 * the backup folder and the scratch area. Two tests run part of their work in child processes: one
 * on a small full disk, one with an import killed while running.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QLocale>
#include <QScopeGuard>
#include <cstdio>

#include "ChildRun.h"
#include "FileRefusals.h"
#include "LegacyTestSupport.h"
#include "ScopedFixedClock.h"
#include "ScriptedImportDecisions.h"
#include "SessionDocument.h"
#include "SmallDisk.h"
#include "TestSessionObjects.h"
#include "document/DocumentLock.h"
#include "document/SupportFiles.h"
#include "document/modDocumentReader.h"
#include "legacy/IMemberReaders.h"
#include "legacy/OldArchiveImport.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/ScratchFolder.h"
#include "platform/SystemPath.h"

namespace {

// Title of the critical box that reports a refused header.
const QString kAbort = QStringLiteral("Abort Import Operation");
// The largest member an old archive can hold: 32,767 lines of 256 characters.
constexpr qint64 kLargestMember = 32767 * 256;

// The driver alone: the member readers read nothing here (their own tests cover them).
class LegacyImportTest : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        // The empty readers: members are unpacked, but none of them is read.
        UseReaders(noReaders_);
    }
    IMemberReaders noReaders_;

    // Runs the import as the open command does; its answer. The file of the document it made
    // goes to imported_.
    bool Import(QString path) {
        // ImportOldArchive rewrites path in place: on success it names the new document, so
        // source_/JOB.vor whose header names NEWJOB gives source_/NEWJOB.qvf.
        const bool done = ImportOldArchive(path, decisions_);
        // Left empty when the import fails, so later checks on imported_ see no document.
        imported_ = done ? path : QString();
        return done;
    }
    QString imported_;
    static void ExpectNotSuccessful(PromptScript& prompts, const QString& archive) {
        // The opening of the information box that reports a failed import of `archive`.
        prompts.ExpectMessage(
            MsgResult::OK,
            QStringLiteral("Import of ") + archive + QStringLiteral("\r\nwas not successful!"),
            MsgIcon::Information);
    }
    // The document written by an import of JOB.vor holding only `con`.
    QString ImportCon(const QStringList& con, const QString& folder) {
        // The header is the only member, and the import is expected to succeed; an empty result
        // means it did not.
        QDir().mkpath(folder);
        const QString archive =
            WriteArchive(QStringLiteral("JOB.vor"), {Text(QStringLiteral("JOB.con"), con)}, folder);
        PromptScript prompts;
        ExpectCompleted(prompts, QStringLiteral("JOB.vor"));
        EXPECT_TRUE(Import(archive));
        return imported_;
    }
};

// --- unpacking and the header ---

TEST_F(LegacyImportTest, ArchiveIsReadWithoutAnOutsideProgram) {
    // Neither the setting an outside unzip once had nor the programs on PATH matter.
    SettingsStore::SaveSetting("VORN-QEX", "Outside Programs", "Unzip",
                               TestEnv::NewTempDir() + QStringLiteral("/no-unzip"));
    // PATH is saved, then pointed at an empty folder so no program can be found there; it is put
    // back right after the import, before any check.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", TestEnv::NewTempDir().toLocal8Bit());
    const QString archive = WriteArchive("JOB.vor", {Con("JOB", "NEWJOB")});
    bool result = false;
    {
        PromptScript prompts;
        ExpectCompleted(prompts, "JOB.vor");
        result = Import(archive);
    }
    qputenv("PATH", path);
    EXPECT_TRUE(result);
    EXPECT_TRUE(QFileInfo(source_ + "/NEWJOB.qvf").isFile());
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

TEST_F(LegacyImportTest, ConLinesSetSwitchTypeAndDwellTime) {
    struct Case {
        QStringList con;
        int switchType;
        QString dwell;
    };
    const Case cases[] = {
        {{"3", "a", "b", "JOB", "0.5", "3"}, 3, "0.5"},  // line 6 within 1..3 wins
        {{"3", "a", "b", "JOB", "0.5", "4"}, 2, "0.5"},  // line 6 out of range: line 1 - 1
        {{"1", "a", "b", "JOB"}, 1, "0.1"},              // no line 6, no dwell time
        {{"2.5", "a", "b", "JOB", "0.25"}, 1, "0.25"},   // 2.5 rounds to 2, then minus 1
        {{"x", "a", "b", "JOB", "y", "0"}, 1, "0.1"},    // no numbers: the defaults stand
    };
    // n gives each case its own folder, case1, case2 and so on, so the JOB documents of different
    // cases never meet in one folder.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.con.join(u'|').toStdString());
        ImportCon(c.con, source_ + QStringLiteral("/case%1").arg(++n));
        EXPECT_EQ(Param("SwitchType"), QString::number(c.switchType));
        EXPECT_EQ(Param("DwellTime"), c.dwell);
    }
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

// --- refusals name the archive, its member and the cause, never the scratch folder ---

TEST_F(LegacyImportTest, RefusedHeaderNamesTheArchiveItsMemberAndWhy) {
    struct Case {
        QString archiveName;
        QList<ziptest::Member> members;
        QString member;
        QString cause;  // %1: the archive
    };
    // Each case gives the member named on the box's first line and the cause, with %1 for the
    // archive; several causes are only the opening of the full text.
    const Case cases[] = {
        // the document name would leave the archive's folder
        {"JOB.vor",
         {Con("JOB", "../Escaped")},
         "JOB.con",
         "The document name \"../Escaped\" in line 4 of JOB.con in the archive %1 was "
         "refused: the new document is made in the archive's folder, "
         "so its name may not hold"},
        {"JOB.vor",
         {Con("JOB", "/etc/Escaped")},
         "JOB.con",
         "The document name \"/etc/Escaped\" in line 4 of JOB.con in the archive %1"},
        // only dots or blanks: a hidden "..qvf" or a file no listing shows by a name
        {"JOB.vor",
         {Con("JOB", ".")},
         "JOB.con",
         "The document name \".\" in line 4 of JOB.con in the archive %1 was refused: the new "
         "document is made in the archive's folder, so its name may not hold \"/\", \"\\\", "
         "\":\", \"..\" or control characters, nor be only dots or blanks. Correct line 4 of "
         "JOB.con in the archive, or ask for a corrected archive."},
        {"JOB.vor",
         {Con("JOB", "   ")},
         "JOB.con",
         "The document name \"   \" in line 4 of JOB.con in the archive %1 was refused"},
        {"JOB.vor",
         {Con("JOB", ". .")},
         "JOB.con",
         "The document name \". .\" in line 4 of JOB.con in the archive %1 was refused"},
        // no header at all
        {"JOB.vor",
         {Text("JOB.sqf", {"TEST MAIN"})},
         "JOB.con",
         "The archive %1 has no member JOB.con, the program's "
         "header that names its document. It is damaged or is no old program archive."},
        // renamed: its members are named after another title
        {"full.vor",
         {Con("JOB", "NEWJOB"), Text("JOB.sqf", {"TEST MAIN"})},
         "full.con",
         "The archive %1 has no member full.con, the program's header that names its document. "
         "Its members are named JOB.*: the archive was renamed, and is read under its own name. "
         "Rename it JOB.vor, then open it again."},
        // three lines: no document name
        {"JOB.vor",
         {Text("JOB.con", {"1", "a", "b"})},
         "JOB.con",
         "Line 4 of JOB.con in the archive %1, the name of the document to "
         "make, is missing or empty, so nothing was imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause.toStdString());
        // Fresh runs for every case, because SourceFiles must hold only this case's archive.
        Fresh();
        const QString archive = WriteArchive(c.archiveName, c.members);
        PromptScript prompts;
        // The member and the archive are named apart, never as one path.
        prompts.ExpectMessage(MsgResult::OK, c.member + " Error\r\n" + c.cause.arg(archive),
                              MsgIcon::Critical, kAbort);
        EXPECT_FALSE(Import(archive));
        ASSERT_EQ(prompts.Boxes().size(), 1);
        EXPECT_TRUE(prompts.Boxes().at(0).text.startsWith(c.member + " Error\r\n"));
        EXPECT_FALSE(ShowsScratch(prompts.Boxes().at(0).text));
        // A refused header leaves the archive where it was and writes nothing beside it.
        EXPECT_EQ(SourceFiles(), QStringList{c.archiveName});
        EXPECT_TRUE(ScratchLeft().isEmpty());
    }
}

TEST_F(LegacyImportTest, DamagedArchiveSaysWhatTheReaderFound) {
    const QByteArray good = ziptest::Build({Con("JOB", "NEWJOB"), Text("JOB.sqf", {"A", "B"})});
    QByteArray badCrc = good;
    // Changes the first byte of the name text inside JOB.con's data to 'X', so the checksum stored
    // for that member no longer matches.
    badCrc[badCrc.indexOf("NEWJOB")] = 'X';
    struct Case {
        const char* what;
        QByteArray bytes;
        QString cause;
    };
    // The short archive ends just after the "A" of JOB.sqf's "A\r\nB", so that member's data stops
    // partway.
    const Case cases[] = {
        {"cut short in a member", good.left(good.indexOf("A\r\nB") + 1),
         "The archive is damaged: its member JOB.sqf cannot be unpacked ("},
        {"not an archive", QByteArray("plain text, no archive\r\n"),
         "The archive is damaged or is not an archive ("},
        {"bad checksum", badCrc,
         "The archive is damaged: its member JOB.con cannot be unpacked (ZIP bad CRC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        const QString archive = source_ + "/JOB.vor";
        WriteBytes(archive, c.bytes);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Import of " + archive + "\r\nwas not successful!\r\n",
                              MsgIcon::Information);
        EXPECT_FALSE(Import(archive));
        ASSERT_EQ(prompts.Boxes().size(), 1);
        const QString text = prompts.Boxes().at(0).text;
        EXPECT_TRUE(text.contains(c.cause)) << text.toStdString();
        EXPECT_TRUE(text.endsWith("). Use an undamaged copy of it.")) << text.toStdString();
        EXPECT_FALSE(ShowsScratch(text)) << text.toStdString();
        // A failed import leaves the archive's bytes exactly as written.
        EXPECT_EQ(ReadBytes(archive), c.bytes);
        EXPECT_EQ(SourceFiles(), QStringList{"JOB.vor"});
        EXPECT_TRUE(ScratchLeft().isEmpty());
    }
}

// --- archives that would fill the disk: the bytes and members really unpacked are counted ---

TEST_F(LegacyImportTest, ArchiveThatUnpacksTooLargeIsStoppedAtTheLimit) {
    // A member of short lines just over the bound, really compressed (about 9 KiB in the archive).
    const QByteArray lines = QByteArray("A\r\n").repeated(kLargestMember / 3 + 1);
    // Nine members of the largest size there is, listed as they are: the ninth is too many.
    const ziptest::Packed largest = ziptest::Pack(QByteArray(kLargestMember, 'A'), true);
    QList<ziptest::Member> tooMuch;
    for (int i = 0; i < 9; ++i) {
        // The members are named JOB0.NTO to JOB8.NTO, each holding kLargestMember bytes.
        tooMuch.append({QStringLiteral("JOB%1.NTO").arg(i), largest});
    }
    // 400 members that each say they hold 1,000 bytes but unpack to 8 MiB - 4 KiB (3.3 MB).
    const ziptest::Packed lying = ziptest::Pack(QByteArray(8 * 1024 * 1024 - 4096, 'B'), true);
    QList<ziptest::Member> lyingSizes;
    for (int i = 0; i < 400; ++i) {
        // The third field is the size the archive lists, 1,000 bytes, far below the 8,384,512
        // bytes each member unpacks to, which is itself within the per-member bound.
        lyingSizes.append({QStringLiteral("LIE%1.NTO").arg(i), lying, 1000});
    }
    // 100,000 empty members (9 MB).
    QList<ziptest::Member> manyMembers;
    for (int i = 0; i < 100000; ++i)
        manyMembers.append(ziptest::Member(QStringLiteral("M%1.NTO").arg(i)));
    struct Case {
        const char* what;
        QList<ziptest::Member> members;
        QString cause;
    };
    // Worked numbers: "A\r\n" repeated 8,388,352 / 3 + 1 = 2,796,118 times is 8,388,354 bytes, two
    // over the bound. Eight largest members sum to 67,106,816 exactly, so the ninth, JOB8.NTO,
    // passes the total bound. M4096.NTO is the 4,097th member counting from M0.
    const Case cases[] = {
        {"a compressed member over the bound",
         {Con("JOB", "NEWJOB"), {"JOB.cir", lines, false, true}, Text("JOB.SPT", {"x"})},
         "The member JOB.cir unpacks to more than 8,388,352 bytes, but a member of an old program "
         "archive holds at most 8,388,352 bytes (32,767 lines of 256 characters)."},
        {"a member listed as 1 GiB that holds one byte",
         {Con("JOB", "NEWJOB"), {"BIG.CIR", "x", false, false, qint64(1) << 30}},
         "The archive is damaged: its member BIG.CIR cannot be unpacked ("},
        {"members together over the bound", tooMuch,
         "Its members unpack to more than 67,106,816 bytes together (the limit was passed in the "
         "member JOB8.NTO), but an old program archive holds at most 67,106,816 bytes"},
        {"members that unpack to more than they say", lyingSizes,
         "The archive is damaged: its member LIE0.NTO cannot be unpacked ("},
        {"100,000 members", manyMembers,
         "It holds more than 4,096 members (the member M4096.NTO is one too many), but an old "
         "program archive holds a few dozen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        const QString archive = WriteArchive("JOB.vor", c.members);
        PromptScript prompts;  // an unpacked .SPT member would add its warning
        prompts.ExpectMessage(MsgResult::OK,
                              "Import of " + archive + "\r\nwas not successful!\r\n" + c.cause,
                              MsgIcon::Information);
        EXPECT_FALSE(Import(archive));
        ASSERT_EQ(prompts.Boxes().size(), 1);
        EXPECT_FALSE(ShowsScratch(prompts.Boxes().at(0).text))
            << prompts.Boxes().at(0).text.toStdString();
        EXPECT_EQ(SourceFiles(), QStringList{"JOB.vor"});
        EXPECT_TRUE(ScratchLeft().isEmpty());
    }
}

TEST_F(LegacyImportTest, MemberThatUnpacksLargerThanListedIsStopped) {
    // The same 8,388,354-byte member, listed in the archive as 3 bytes.
    const QByteArray lines = QByteArray("A\r\n").repeated(kLargestMember / 3 + 1);
    const QString archive =
        WriteArchive("JOB.vor", {Con("JOB", "NEWJOB"), {"JOB.cir", lines, false, true, 3}});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "was not successful!\r\n", MsgIcon::Information);
    EXPECT_FALSE(Import(archive));
    EXPECT_EQ(SourceFiles(), QStringList{"JOB.vor"});
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

TEST_F(LegacyImportTest, DocumentNameKeepsItsBlankAndTheFolderItsCase) {
    // A lower-case folder path: the document must be made there with this exact case.
    const QString lower = TestEnv::NewTempDir() + QStringLiteral("/jobs/old");
    const QString document = ImportCon({"1", "a", "b", "My Job ", "0.1"}, lower);
    // The trailing blank of "My Job " stays in the file name.
    EXPECT_EQ(document, lower + QStringLiteral("/My Job .qvf"));
    EXPECT_TRUE(QFileInfo(document).isFile());
}

TEST_F(LegacyImportTest, MemberNamesAreFoundInAnyLetterCaseTheExactOneFirst) {
    struct Case {
        const char* archive;
        QList<ziptest::Member> members;
        const char* document;
    };
    const Case cases[] = {
        // a member in another case than the archive's name
        {"Job.vor", {Con("JOB", "FROMUPPER")}, "FROMUPPER"},
        // the member in the archive name's own case, wherever it stands among the others
        {"JOB.vor", {Con("job", "LOWER"), Con("JOB", "EXACT"), Con("Job", "MIXED")}, "EXACT"},
        {"job.vor", {Con("JOB", "UPPER"), Con("Job", "MIXED"), Con("job", "EXACT")}, "EXACT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        Fresh();
        const QString archive = WriteArchive(c.archive, c.members);
        PromptScript prompts;
        ExpectCompleted(prompts, c.archive);
        EXPECT_TRUE(Import(archive));
        // The member in the archive name's own case wins over the others, whatever its place in
        // the archive.
        EXPECT_EQ(imported_, source_ + "/" + c.document + ".qvf");
        EXPECT_TRUE(ScratchLeft().isEmpty());
    }
}

// The import asks no question itself: whether an existing document is replaced is the caller's
// decision, and no box asks it.
TEST_F(LegacyImportTest, TheCallerDecidesWhetherAnExistingDocumentIsReplaced) {
    QString archive = WriteArchive("JOB.vor", {Con("JOB", "NEWJOB")});
    const QString document = source_ + "/NEWJOB.qvf";
    WriteBytes(document, "old bytes");
    {
        PromptScript prompts;  // fails on any box
        // The default decision declines the replacement; Asked records each question it was put.
        ScriptedImportDecisions keep;
        EXPECT_FALSE(ImportOldArchive(archive, keep));
        EXPECT_EQ(keep.Asked(), QStringList{"replace NEWJOB"});
    }
    // Declining leaves the existing document's bytes untouched.
    EXPECT_EQ(ReadBytes(document), QByteArray("old bytes"));
    PromptScript prompts;
    ExpectCompleted(prompts, "JOB.vor");
    // Constructed with true, it accepts the replacement, so the document is rewritten.
    ScriptedImportDecisions replace(true);
    EXPECT_TRUE(ImportOldArchive(archive, replace));
    EXPECT_EQ(replace.Asked(), QStringList{"replace NEWJOB"});
    EXPECT_NE(ReadBytes(document), QByteArray("old bytes"));
}

TEST_F(LegacyImportTest, TheImportShowsNoBoxItTellsTheCallerWhatWentWrong) {
    const QString archive =
        WriteArchive("JOB.vor", {Text("JOB.spt", {"x"}), Text("JOB.con", {"1"})});
    PromptScript prompts;  // fails on any box
    ScriptedImportDecisions decisions(true, true);
    QString path = archive;
    EXPECT_FALSE(ImportOldArchive(path, decisions));
    // Both messages go to the caller in order, the warning first; Asked stays empty because the
    // failure comes before any document could need replacing.
    ASSERT_EQ(decisions.Told().size(), 2u);
    EXPECT_EQ(decisions.Told()[0].text,
              "Special Test Table File (.SPT) Exists and Can't Be Imported");
    EXPECT_EQ(decisions.Told()[0].title, "Warning");
    const MessageBoxRequest& failure = decisions.Told()[1];
    EXPECT_TRUE(failure.text.startsWith("JOB.con Error\r\nLine 4 of JOB.con"));
    EXPECT_EQ(failure.icon, MsgIcon::Critical);
    EXPECT_EQ(failure.title, kAbort);
    EXPECT_TRUE(decisions.Asked().isEmpty());
}

TEST_F(LegacyImportTest, UnsupportedMembersAreWarnedAboutInOrder) {
    // The archive lists .sq2, .opt, then .SPT, yet the SPT warning comes first: the warnings keep
    // their own order, not the members' order.
    const QString archive = WriteArchive("JOB.vor", {Text("JOB.sq2", {"x"}), Text("JOB.opt", {"x"}),
                                                     Text("JOB.SPT", {"x"}), Con("JOB", "NEWJOB")});
    PromptScript prompts;
    const QString rest =
        "\r\nOnly partial data will be imported and the program may not \r\ncompile correctly.";
    const QStringList texts = {
        "Special Test Table File (.SPT) Exists and Can't Be Imported",
        "The VORN-DOS 'Option' feature is not supported in VORN 6.0." + rest,
        "The VORN-DOS 'Dual-Analyzer' feature is not supported in VORN 6.0." + rest,
    };
    for (const QString& text : texts) {
        prompts.ExpectMessage(MsgResult::OK, text, MsgIcon::Critical, "Warning");
    }
    ExpectCompleted(prompts, "JOB.vor");
    EXPECT_TRUE(Import(archive));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prompts.Boxes().at(i).text, texts[i]);
}

// --- mended faults ---

TEST_F(LegacyImportTest, HostileMembersStayInsideTheScratchFolder) {
    const QString outside = TestEnv::NewTempDir() + "/outside.txt";
    WriteBytes(outside, "untouched");
    // The members are a name that climbs a folder up, one in a subfolder, a link followed by a
    // plain file of the same name, another link and the header; the plain JOB.sqf written after
    // its link must not write through it.
    const QString archive = WriteArchive("JOB.vor", {{"../x", "up"},
                                                     {"sub/JOB.mes", "1 hello\r\n"},
                                                     {"JOB.sqf", outside.toLatin1(), true},
                                                     {"JOB.sqf", "overwrites the link\r\n"},
                                                     {"link", outside.toLatin1(), true},
                                                     Con("JOB", "NEWJOB")});
    PromptScript prompts;
    ExpectCompleted(prompts, "JOB.vor");
    EXPECT_TRUE(Import(archive));
    EXPECT_EQ(ReadBytes(outside), QByteArray("untouched"));
    // Beside the new document only its lock, while it is open.
    EXPECT_EQ(SourceFiles(), (QStringList{".~lock.newjob#", "NEWJOB.qvf"}));
    // "../x" would have landed beside source_ had it left the scratch folder.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(source_).path() + "/x"));
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

TEST_F(LegacyImportTest, ScratchFolderGoesWhateverTheMembersNames) {
    const QString outside = TestEnv::NewTempDir() + "/passwd";
    WriteBytes(outside, "untouched");
    // Names holding the control character U+0096, in a plain member and in a link: the scratch
    // folder must still be removed afterwards.
    const QString archive =
        WriteArchive("JOB.vor", {{QStringLiteral("big\u0096.cir"), "A,B,C\r\n"},
                                 {QStringLiteral("lnk\u0096"), outside.toLatin1(), true},
                                 Con("JOB", "NEWJOB")});
    PromptScript prompts;
    ExpectCompleted(prompts, "JOB.vor");
    EXPECT_TRUE(Import(archive));
    EXPECT_EQ(ReadBytes(outside), QByteArray("untouched"));
    EXPECT_TRUE(ScratchLeft().isEmpty()) << ScratchLeft().join(u' ').toStdString();
}

TEST_F(LegacyImportTest, LinkedConIsNeverFollowed) {
    const QString outside = TestEnv::NewTempDir() + "/evil.con";
    WriteBytes(outside, ziptest::CrLf({"1", "a", "b", "EVIL", "0.1"}));
    // JOB.con is a link to an outside file holding a valid header that names EVIL; the refusal
    // shows the link was not read through.
    const QString archive = WriteArchive("JOB.vor", {{"JOB.con", outside.toLatin1(), true}});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "JOB.con Error\r\n", MsgIcon::Critical, kAbort);
    EXPECT_FALSE(Import(archive));
    EXPECT_EQ(SourceFiles(), QStringList{"JOB.vor"});
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

TEST_F(LegacyImportTest, DocumentNameThatLeavesTheFolderIsRefused) {
    for (const QString name : {"../UP", "A/B", "..", "C:X", "A\\B", "TAB\tNAME"}) {
        SCOPED_TRACE(name.toStdString());
        const QString archive = WriteArchive("JOB.vor", {Con("JOB", name)});
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "JOB.con Error", MsgIcon::Critical, kAbort);
        EXPECT_FALSE(Import(archive));
        EXPECT_EQ(SourceFiles(), QStringList{"JOB.vor"});
        EXPECT_EQ(QDir(QFileInfo(source_).path()).entryList(QDir::Files), QStringList{});
    }
}

TEST_F(LegacyImportTest, ArchiveStaysWhenTheBackupFolderCannotBeMade) {
    const QString blocker = TestEnv::NewTempDir() + "/file";
    WriteBytes(blocker, "a file, not a folder");
    // The backup path is a file, so its "DOS" folder cannot be made.
    TestSessionObjects::Get().folders.SetPath(UserFolders::BackupFiles, SystemPath(blocker));
    const QString archive = WriteArchive("JOB.vor", {Con("JOB", "NEWJOB")});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          "JOB.vor was not moved to backup folder\r\nThe backup folder " + blocker +
                              "/DOS cannot be made. The archive stays where it is",
                          MsgIcon::Exclamation, "Warning");
    // The import still succeeds; only the move to the backup folder is skipped.
    EXPECT_TRUE(Import(archive));
    EXPECT_TRUE(QFileInfo(archive).isFile());
    EXPECT_TRUE(QFileInfo(source_ + "/NEWJOB.qvf").isFile());
}

// A backup folder on a disk that is full: the copy fails with the disk's reason and the archive
// stays where it is (on a disk of its own in a child process).
TEST_F(LegacyImportTest, ArchiveStaysWhenTheBackupDiskIsFull) {
    const QString disk = TestEnv::NewTempDir();
    const QString archive = WriteArchive("JOB.vor", {Con("JOB", "NEWJOB")});
    const QByteArray bytes = ReadBytes(archive);
    // Mounting and filling the disk happen in a child process, which hands back one report string
    // for the parent to check.
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            // 256 << 10 is 262,144 bytes; a non-empty result is the reason the disk could not be
            // mounted, reported as a skip.
            const std::string mounted =
                vorn_test::MountSmallDisk(QFile::encodeName(disk).toStdString(), 256 << 10);
            if (!mounted.empty()) return "skip: " + mounted;
            TestSessionObjects::Get().folders.SetPath(UserFolders::BackupFiles, SystemPath(disk));
            if (!QDir().mkpath(disk + "/DOS") ||
                !vorn_test::FillDisk(QFile::encodeName(disk).toStdString())) {
                return std::string("disk not filled");
            }
            PromptScript prompts;
            // The one box expected: the warning that the archive stayed.
            prompts.ExpectMessage(MsgResult::OK);
            const bool imported = Import(archive);
            QStringList boxes;
            for (const auto& box : prompts.Boxes()) boxes << box.title + u'|' + box.text;
            // Report: each box as title|text, then the import's result, whether the archive's
            // bytes are unchanged and the files in DOS joined by commas; the expected "|1|1|"
            // means imported, archive intact, DOS empty.
            return (boxes.join(u'\n') + u'|' + QString::number(imported) + u'|' +
                    QString::number(ReadBytes(archive) == bytes) + u'|' +
                    QDir(disk + "/DOS").entryList(QDir::Files).join(u','))
                .toStdString();
        },
        60000);
    if (run.report.rfind("skip: ", 0) == 0) GTEST_SKIP() << run.report;
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.report, ("Warning|JOB.vor was not moved to backup folder\r\nIt could not be "
                           "copied to " +
                           disk +
                           "/DOS/JOB.vor: the disk is full. The archive stays where it is; move "
                           "it yourself when the new document is right.|1|1|")
                              .toStdString());
}

TEST_F(LegacyImportTest, ArchiveAlreadyInTheBackupFolderStays) {
    QDir().mkpath(backups_ + "/DOS");
    // The archive is written straight into the backup folder's DOS subfolder.
    const QString archive = WriteArchive("JOB.vor", {Con("JOB", "NEWJOB")}, backups_ + "/DOS");
    PromptScript prompts;
    ExpectCompleted(prompts, "JOB.vor");
    EXPECT_TRUE(Import(archive));
    EXPECT_TRUE(QFileInfo(archive).isFile());
    EXPECT_EQ(prompts.Boxes().at(0).text,
              "JOB.vor was moved to backup folder\r\nIt was there already: " + archive + ".");
}

TEST_F(LegacyImportTest, EarlierBackupOfTheSameNameIsKept) {
    // Three jobs whose archives share a name: each backup keeps its bytes.
    QStringList archives;
    QList<QByteArray> bytes;
    // Three folders, each with its own JOB.vor naming a different document.
    for (const char* job : {"FIRST", "SECOND", "THIRD"}) {
        const QString folder = source_ + u'/' + QString::fromLatin1(job);
        QDir().mkpath(folder);
        archives << WriteArchive("JOB.vor", {Con("JOB", job)}, folder);
        bytes << ReadBytes(archives.last());
    }
    const QString dos = backups_ + "/DOS/";
    const QString kept = ": an earlier backup named JOB.vor is kept.";
    const QStringList texts = {
        "JOB.vor was moved to backup folder\r\nIt is now " + dos + "JOB.vor.",
        "JOB.vor was moved to backup folder\r\nIt is now " + dos + "JOB (2).vor" + kept,
        "JOB.vor was moved to backup folder\r\nIt is now " + dos + "JOB (3).vor" + kept,
    };
    for (int i = 0; i < 3; ++i) {
        PromptScript prompts;
        ExpectCompleted(prompts, "JOB.vor");
        EXPECT_TRUE(Import(archives[i]));
        ASSERT_EQ(prompts.Boxes().size(), 1);
        EXPECT_EQ(prompts.Boxes().at(0).text.toStdString(), texts[i].toStdString());
        EXPECT_FALSE(QFileInfo::exists(archives[i]));
    }
    // Sorted by name, "JOB (2).vor" comes before "JOB.vor", since a blank sorts before a dot.
    EXPECT_EQ(QDir(dos).entryList(QDir::Files, QDir::Name).join(u'|').toStdString(),
              "JOB (2).vor|JOB (3).vor|JOB.vor");
    EXPECT_TRUE(ReadBytes(dos + "JOB.vor") == bytes[0]);
    EXPECT_TRUE(ReadBytes(dos + "JOB (2).vor") == bytes[1]);
    EXPECT_TRUE(ReadBytes(dos + "JOB (3).vor") == bytes[2]);
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

TEST_F(LegacyImportTest, MemberNameThatIsNoValidTextIsLeftOut) {
    // What the member folder holds when the readers start, as the file system names it (a
    // folder listing of Qt skips names that are no valid text).
    struct FolderReader : IMemberReaders {
        void ImportSequence(OldArchiveImport& import) override {
            // readdir gives each name as the bytes the file system holds, including those that are
            // not valid text.
            DIR* folder = opendir(import.MemberFolder().c_str());
            ASSERT_TRUE(folder);
            while (const dirent* entry = readdir(folder)) {
                const QByteArray name(entry->d_name);
                if (name != "." && name != "..") members << name;
            }
            closedir(folder);
        }
        QList<QByteArray> members;
    } reader;
    UseReaders(reader);
    // Names as the archive stores their bytes: 0xFF is never UTF-8; C3 A4 is "\u00e4".
    const QString archive = WriteArchive(
        "JOB.vor", {Con("JOB", "NEWJOB"), Text(QString::fromLatin1("JOB\xff.cir"), {"W1 RED"}),
                    Text(QString::fromLatin1("K\xc3\xa4.cir"), {"W2 RED"}),
                    Text(QString::fromLatin1("\xe4\xf6.spl"), {"1 A"})});
    PromptScript prompts;
    ExpectCompleted(prompts, "JOB.vor");
    EXPECT_TRUE(Import(archive));
    // The empty readers are put back before the local reader goes out of scope.
    UseReaders(noReaders_);
    // A single name remains: the one that is valid text; neither the header nor the names that are
    // not valid text reach the member folder.
    EXPECT_EQ(reader.members, QList<QByteArray>{"K\xc3\xa4.cir"});
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

// The archive's folder and the backup folder have names that are no UTF-8: the import reads and
// writes under their own bytes, and its boxes show them as the file dialogs do (U+FFFD).
TEST_F(LegacyImportTest, FoldersWhoseNamesAreNoUtf8AreUsedAsThemselvesAndShownAsRead) {
    const QByteArray temporary = SystemPath(TestEnv::NewTempDir()).Native();
    // Both folders are built from native bytes that are not UTF-8.
    const SystemPath source = SystemPath::FromNative(temporary + "/Jobs\xe9");
    const SystemPath dos =
        SystemPath::FromNative(temporary + "/Back\xff").Join(QStringLiteral("DOS"));
    // Qt's removal of the test's folder cannot name these folders: they go by their bytes.
    const auto removed = qScopeGuard([&] {
        ScratchFolder::RemoveTree(source);
        ScratchFolder::RemoveTree(dos.Parent());
    });
    // Made by its bytes through mkdir, since a QString path could not name it.
    ASSERT_EQ(::mkdir(source.c_str(), 0700), 0);
    TestSessionObjects::Get().folders.SetPath(UserFolders::BackupFiles, dos.Parent());
    // Writes a file by its native path bytes through fopen.
    const auto write = [](const SystemPath& path, const QByteArray& bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(file);
        EXPECT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file),
                  size_t(bytes.size()));
        std::fclose(file);
    };
    const SystemPath archive = source.Join(QStringLiteral("JOB.vor"));
    // The backup folder as the boxes must show it, with U+FFFD for the byte that is not UTF-8.
    const QString shownDos = QString::fromUtf8(temporary) + QStringLiteral("/Back\ufffd/DOS");
    {
        write(archive, ziptest::Build({Con("JOB", "NEWJOB")}));
        PromptScript prompts;
        ExpectCompleted(prompts, QStringLiteral("JOB.vor"));
        EXPECT_TRUE(Import(archive.Text()));
        ASSERT_EQ(prompts.Boxes().size(), 1);
        const QString moved =
            "JOB.vor was moved to backup folder\r\nIt is now " + shownDos + "/JOB.vor.";
        EXPECT_TRUE(prompts.Boxes().at(0).text == moved)
            << prompts.Boxes().at(0).text.toStdString();
        EXPECT_EQ(SystemPath(imported_), source.Join(QStringLiteral("NEWJOB.qvf")));
        EXPECT_TRUE(IsFileAt(source.Join(QStringLiteral("NEWJOB.qvf"))));
        EXPECT_FALSE(PathExists(archive));
        EXPECT_TRUE(IsFileAt(dos.Join(QStringLiteral("JOB.vor"))));
    }
    {
        // Bytes that begin like an archive but are none, so the import fails and its box names the
        // archive by its shown path.
        write(archive, "PK no archive");
        PromptScript prompts;
        ExpectNotSuccessful(prompts,
                            QString::fromUtf8(temporary) + QStringLiteral("/Jobs\ufffd/JOB.vor"));
        EXPECT_FALSE(Import(archive.Text()));
        ASSERT_EQ(prompts.Boxes().size(), 1);
        EXPECT_TRUE(
            prompts.Boxes().at(0).text.startsWith("Import of " + QString::fromUtf8(temporary) +
                                                  QStringLiteral("/Jobs\ufffd/JOB.vor\r\n")))
            << prompts.Boxes().at(0).text.toStdString();
    }
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

TEST_F(LegacyImportTest, SecondImportWithoutHeaderNumbersStartsFromTheDefaults) {
    ImportCon({"3", "a", "b", "FIRST", "0.7"}, source_ + "/one");
    ASSERT_EQ(Param("SwitchType"), "2");
    ImportCon({"", "a", "b", "SECOND"}, source_ + "/two");
    EXPECT_EQ(Param("SwitchType"), "1");
    EXPECT_EQ(Param("DwellTime"), "0.1");
}

}  // namespace

// An import killed outright (kill -9, its box up) leaves its scratch folder behind. The next run
// of the program, which installs the import at its start, removes it; the folder of an import
// that another copy is running stays, and goes with that import.
TEST_F(LegacyImportTest, TheNextRunRemovesWhatAKilledImportLeft) {
    // made carries the child's mark that its scratch folder exists; end lets the running child
    // finish.
    int made[2];
    int end[2];
    ASSERT_EQ(::pipe(made), 0);
    ASSERT_EQ(::pipe(end), 0);
    pid_t running = -1;
    // Whatever fails, the running import is let go and waited for.
    const auto letGo = qScopeGuard([&] {
        for (const int fd : {made[0], made[1], end[0], end[1]}) ::close(fd);
        if (running > 0) ::waitpid(running, nullptr, 0);
    });
    // An import in a process of its own, from the making of its scratch folder: killed there, or
    // running on until told to end.
    const auto importing = [&](bool killed) {
        // Each import runs in a forked child; _exit ends the child without running the test
        // framework's teardown.
        const pid_t child = ::fork();
        if (child == 0) {
            {
                // The scratch folder exists once the import is constructed, and is removed when
                // the import leaves this block.
                OldArchiveImport import(State(), FileAccess::Current(), Clock::Current(),
                                        TestSessionObjects::Get().support,
                                        SystemPath(source_ + QStringLiteral("/JOB.vor")));
                char go = 0;
                // The child exits with status 1 when no folder was made or the mark cannot be
                // sent.
                if (import.MemberFolder().IsEmpty() || ::write(made[1], "m", 1) != 1) ::_exit(1);
                // SIGKILL ends the child at once, so no destructor runs and its folder stays.
                if (killed) ::kill(::getpid(), SIGKILL);
                ::close(end[1]);
                (void)::read(end[0], &go, 1);  // told to end, or the test let go
            }
            ::_exit(0);
        }
        char mark = 0;
        // The parent blocks until the mark arrives, so the scratch folder exists before it is
        // listed.
        EXPECT_EQ(::read(made[0], &mark, 1), 1);
        return child;
    };
    const pid_t killed = importing(true);
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const QStringList left = ScratchLeft();
    ASSERT_EQ(left.size(), 1);
    running = importing(false);
    const QStringList both = ScratchLeft();
    ASSERT_EQ(both.size(), 2);

    // As the next run's start does, before it installs the import.
    OldArchiveImport::RemoveLeftBehind();
    // Only the killed import's folder may go; the running import's folder must stay.
    QStringList stays = both;
    stays.removeAll(left.at(0));
    EXPECT_EQ(ScratchLeft(), stays);

    // This byte lets the running child's read return; it then leaves the block, removes its folder
    // and exits with 0.
    ASSERT_EQ(::write(end[1], "e", 1), 1);
    ASSERT_EQ(::waitpid(running, &status, 0), running);
    running = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ScratchLeft(), QStringList());
}
