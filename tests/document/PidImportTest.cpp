/*
 * These tests drive the PID import through the PidImportTest fixture. Each test starts a document
 * with NewDocument, optionally with named netlists, then feeds text lines to Import or raw bytes
 * to ReadPidFileUnasked. It then reads tables back with Rows(table, first column, last column),
 * one "|"-joined string per row. A failing import is checked by scripting its message box with
 * PromptScript and ExpectFailure before the import runs, so the script has to be set up first.
 * After a failure the tests also check that nothing of the file stayed and that the busy pointer
 * is idle again.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "PidImportFixture.h"
#include "ScriptedImportDecisions.h"
#include "SessionDocument.h"
#include "TestSessionObjects.h"
#include "model/UserFolders.h"

using pidtest::CrLf;
using pidtest::Rows;
using pidtest::SetRows;

namespace {

// --- lines, headers and sections ---

TEST_F(PidImportTest, HeadersInCapitalsReadLikeLowerCase) {
    NewDocument();
    // The three headers differ in case, and "[CIRCUIT]" is a synonym of wires: W1 is gone, and
    // W2's "---" colour reads back as "(none)".
    ASSERT_TRUE(
        Import({"[WIRES]", "W1 0 RED BLU 0", "[Pins]", "J1 1 W1", "[CIRCUIT]", "W2 0 GRN --- 0"}));
    // The second wires section (a synonym) replaces the first.
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2), QStringList{"W2|GRN|(none)"});
    EXPECT_EQ(Rows(*Main().PinTable, 0, 2), QStringList{"J1|1|W1"});
}

TEST_F(PidImportTest, BlanksAndTabsSeparateFieldsAlike) {
    NewDocument();
    // Runs of blanks and tabs, and leading or trailing whitespace, all split the same way, so W2's
    // leading blanks give no empty first field.
    ASSERT_TRUE(Import({"[wires]", "W1  \t0 RED\t\tBLU  0", "  W2 0 GRN YEL 0\t"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2), (QStringList{"W1|RED|BLU", "W2|GRN|YEL"}));
}

// The file's bytes are of the code page: CR LF, LF and CR each end a line, and the bytes
// 0x80..0x9F are their characters, in a name met once and in one that repeats.
TEST_F(PidImportTest, AnyLineEndAndTheCodePagesUpperCharacters) {
    NewDocument();
    // The first W\x80 line ends in a lone CR, the second in CR LF and the third in LF, while
    // "[pins]" ends in CR. The pin's wire uses the same byte as the first two wires.
    const QByteArray bytes =
        "[wires]\nW\x80 0 RED BLU 0\rW\x80 0 RED\tBLU 0\r\nW\x93x\x94 0 RED BLU 0\n[pins]\r"
        "J1 1 W\x80\r";
    ASSERT_TRUE(pidtest::ReadPidFileUnasked(pidtest::WriteFile("in.pid", bytes)));
    const QString euro = QStringLiteral("W\u20AC|RED|BLU");
    // The repeated name gives two separate rows, each read alike.
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2),
              (QStringList{euro, euro, QStringLiteral("W\u201Cx\u201D|RED|BLU")}));
    EXPECT_EQ(Rows(*Main().PinTable, 0, 2), QStringList{QStringLiteral("J1|1|W\u20AC")});
}

TEST_F(PidImportTest, CommentInTheMiddleDropsTheRestOfTheSection) {
    NewDocument();
    // The ";" line ends the wires section, so W2 is lost. The "[pins]" header after it still opens
    // a section, so J1 comes in.
    ASSERT_TRUE(Import(
        {"[wires]", "W1 0 RED BLU 0", "; later wires", "W2 0 RED BLU 0", "[pins]", "J1 1 W1"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 0), QStringList{"W1"});
    EXPECT_EQ(Main().PinTable->gridarray.RowCount(), 1);
}

TEST_F(PidImportTest, EmptyLineIsADataLineWithoutFields) {
    NewDocument();
    // In a text section it is a row of empty values.
    ASSERT_TRUE(Import({"[wires]", "W1 0 RED BLU 0", "", "W3 0 RED BLU 0"}));
    // The empty line's missing first colour stays empty while its missing second colour becomes
    // "(none)", the same rule as "W2 0" in the colour test.
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2), (QStringList{"W1|RED|BLU", "||(none)", "W3|RED|BLU"}));
    // Where a field becomes a number it stops the import, which takes nothing of the file.
    PromptScript prompts;
    // The box names the section in which reading failed; the splices' first field must read as a
    // number, and an empty line has none.
    ExpectFailure(prompts, "[splices]");
    EXPECT_FALSE(Import({"[splices]", "1 W1", "", "2 W2"}));
    // "1 W1" was read before the failure, yet the failed import keeps no rows at all.
    EXPECT_EQ(Main().SpliceTable->gridarray.RowCount(), 0);
    EXPECT_TRUE(BusyPointerLog::Idle());
}

TEST_F(PidImportTest, ThirtyTwoFieldsStopTheImport) {
    NewDocument();
    QStringList words;
    for (int i = 1; i <= 31; ++i) words << QStringLiteral("f%1").arg(i);
    // 31 fields are accepted; only the first three land in the pin columns checked here.
    ASSERT_TRUE(Import({"[pins]", words.join(u' ')}));
    EXPECT_EQ(Rows(*Main().PinTable, 0, 2), QStringList{"f1|f2|f3"});
    words << QStringLiteral("f32");
    PromptScript prompts;
    // The box names the section as the file wrote it, capitals included.
    ExpectFailure(prompts, "[Pins]");
    EXPECT_FALSE(Import({"[Pins]", "J1 1 W1", words.join(u' ')}));
}

TEST_F(PidImportTest, FileWithoutASectionHeader) {
    NewDocument();
    // The three files: an empty one, data with no header, and a header only on the last line,
    // which is not handled, so it counts as no header.
    const QList<QStringList> files = {{}, {"W1 0 RED BLU 0", "J1 1 W1"}, {"data", "[wires]"}};
    for (const QStringList& lines : files) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "No section header found in file", MsgIcon::Critical,
                              kAbort);
        EXPECT_FALSE(Import(lines)) << lines.join(u'/').toStdString();
        EXPECT_TRUE(BusyPointerLog::Idle());
    }
}

TEST_F(PidImportTest, TheImportShowsNoBoxItTellsTheCallerWhatWentWrong) {
    NewDocument();
    PromptScript prompts;  // fails on any box
    // The decisions object collects what the import would have shown, so no box appears, as the
    // silent PromptScript confirms.
    ScriptedImportDecisions decisions(false, true);
    EXPECT_FALSE(ReadPidFile(pidtest::WriteFile("in.pid", pidtest::CrLf({"data"})), decisions));
    // Exactly one message is recorded, with the same text, icon and title the box would carry.
    ASSERT_EQ(decisions.Told().size(), 1u);
    EXPECT_EQ(decisions.Told()[0].text, "No section header found in file");
    EXPECT_EQ(decisions.Told()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(decisions.Told()[0].title, kAbort);
}

TEST_F(PidImportTest, MissingFileFailsAtOpening) {
    NewDocument();
    PromptScript prompts;
    // A path in a new temporary folder that is never created.
    const QString path = TestEnv::NewTempDir() + QStringLiteral("/none.pid");
    ExpectFailure(prompts, "Opening\nThe file " + path + " cannot be read: it does not exist.");
    EXPECT_FALSE(pidtest::ReadPidFileUnasked(path));
}

// A document at the format's count of netlists takes no further one: the box says why, and
// nothing of the file stays; a block of a netlist it holds is still read.
TEST_F(PidImportTest, ANetlistBeyondTheFormatsCountIsRefusedSayingWhy) {
    NewDocument();
    // 32,767 added netlists plus MAIN give the 32,768 counted below. This loop is most of this
    // test's run time.
    for (int n = 1; n <= 32767; ++n) ASSERT_TRUE(AddNetlistData(QStringLiteral("N%1").arg(n)));
    {
        PromptScript prompts;
        ExpectFailure(prompts,
                      "[netlist]\nThe document already holds 32,767 netlists besides MAIN, the "
                      "most a document can hold, so the netlist \"ONEMORE\" of the file cannot be "
                      "added.\nNothing of the file was imported: delete netlists the document no "
                      "longer needs, or import the file into a new document.");
        // The wires section comes before the refused netlist, yet its row is dropped too, since
        // the whole import is undone.
        EXPECT_FALSE(Import({"[wires]", "W1 0 RED BLU 0", "[netlist]", "ONEMORE", "[end]"}));
    }
    EXPECT_EQ(State().Netlists().Count(), 32768);
    EXPECT_FALSE(GetNetlist("ONEMORE"));
    EXPECT_EQ(Main().WireTable->gridarray.RowCount(), 0);
    // Naming a netlist that already exists adds none, so the block is read even at the limit.
    ASSERT_TRUE(Import({"[netlist]", "N32767", "[wires]", "W2 0 RED BLU 0"}));
    EXPECT_EQ(Rows(*GetNetlist("N32767")->WireTable, 0, 0), QStringList{"W2"});
}

TEST_F(PidImportTest, DataBeforeTheFirstHeaderAndAfterTheEndIsNotRead) {
    NewDocument();
    // W0 comes before any header, and "[end]" stops reading, so the later pins and second wires
    // section are never seen.
    ASSERT_TRUE(Import({"W0 0 RED BLU 0", "[wires]", "W1 0 RED BLU 0", "[end]", "[pins]", "J1 1 W1",
                        "[wires]", "W9 0 RED BLU 0"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 0), QStringList{"W1"});
    EXPECT_EQ(Main().PinTable->gridarray.RowCount(), 0);
}

TEST_F(PidImportTest, HeaderLineThatEndsTheFileIsNotHandled) {
    NewDocument();
    SetRows(*Main().WireTable, {{"OLD", "RED", "BLU"}});
    // The trailing "[wires]" header does not replace the wire table, so the row set beforehand
    // stays.
    ASSERT_TRUE(Import({"[pins]", "J1 1 W1", "[wires]"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 0), QStringList{"OLD"});
}

TEST_F(PidImportTest, TooManyLinesForATableFailAtTheSectionHeader) {
    NewDocument();
    QStringList lines = {"[Wires]"};
    // 5001 data lines are more than the wire table takes.
    for (int i = 1; i <= 5001; ++i) lines << QStringLiteral("W%1 0 RED BLU 0").arg(i);
    PromptScript prompts;
    ExpectFailure(prompts, "[Wires]");
    EXPECT_FALSE(Import(lines));
    // The failure is reported at the header and no row is kept.
    EXPECT_EQ(Main().WireTable->gridarray.RowCount(), 0);
}

TEST_F(PidImportTest, ImportIntoNoDocumentMakesMainAndNotesTheImport) {
    // The clock is fixed so the note's date and time are predictable; 14:05 is written as "2:05
    // PM".
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(14, 5)));
    // No NewDocument here: the import itself must create MAIN.
    ASSERT_FALSE(State().MainNetlist());
    State().ParamList().SetVal("Notes", Variant("first"));
    ASSERT_TRUE(Import({"[wires]", "W1 0 RED BLU 0"}));
    ASSERT_TRUE(State().MainNetlist());
    EXPECT_EQ(State().CurrentNetlist(), State().MainNetlist());
    EXPECT_EQ(Main().NetlistName(), "MAIN");
    EXPECT_TRUE(State().ChangedSinceCompile());
    // The windows are told once, at the end of the import.
    ASSERT_EQ(Window().Announced.size(), 1);
    EXPECT_TRUE(Window().Announced.front() & DocumentChange::CurrentNetlist);
    // The import line is added to the existing note after a CR LF, with the date in the system
    // locale's short format.
    EXPECT_EQ(Param("Notes"),
              "first\r\nImported from .PID file on " +
                  QLocale::system().toString(QDate(2026, 3, 14), QLocale::ShortFormat) +
                  " at 2:05 PM.");
    EXPECT_TRUE(BusyPointerLog::Idle());
    // The support lists are loaded for the document.
    EXPECT_GT(Main().SequenceListTable->gridarray.RowCount(), 0);
    EXPECT_FALSE(State().ComponentLibrary().IsEmpty());
}

// --- MAIN's shared tables ---

TEST_F(PidImportTest, HeaderLinesBecomeMessagesUntilTheMessagesSection) {
    NewDocument();
    // With no messages section, each header line becomes a message numbered from 101, whole and
    // with its inner blanks kept.
    ASSERT_TRUE(Import({"[header]", "C:\\path\\file.pid", "second  line"}));
    EXPECT_EQ(Rows(*Main().MessageTable, 0, 1),
              (QStringList{"101|C:\\path\\file.pid", "102|second  line"}));
    // The messages section replaces the header-made rows. "7" alone takes its number as text.
    // "5\tTab" keeps the whole line as text, so only a blank splits number from text here. "2.5"
    // rounds to 2.
    ASSERT_TRUE(Import({"[header]", "x", "[messages]", "1 Insert harness", "7", "12 two  blanks",
                        "5\tTab", "2.5 Rounded"}));
    EXPECT_EQ(Rows(*Main().MessageTable, 0, 1),
              (QStringList{"1|Insert harness", "7|7", "12|two  blanks", "5|5\tTab", "2|Rounded"}));
}

TEST_F(PidImportTest, MessageRowsBeyondTheLimitAreRefusedInOneBox) {
    NewDocument();
    QStringList lines = {"[messages]"};
    for (int i = 1; i <= 1026; ++i) lines << QStringLiteral("%1 M%1").arg(i % 1000);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          "Record:1025 not added.\nMaximum number of messages is 1024.\n2 records "
                          "in all were not added, the first of them record 1025;");
    // Refused rows give one box but do not fail the import.
    ASSERT_TRUE(Import(lines));
    EXPECT_EQ(Main().MessageTable->gridarray.RowCount(), 1024);
}

TEST_F(PidImportTest, WireColoursStopAt128WithTheTablesMessage) {
    NewDocument();
    QStringList lines = {"[color]"};
    // Each line is "name number"; the table shows the number first, so the last kept row reads
    // "128|C128".
    for (int i = 1; i <= 130; ++i) lines << QStringLiteral("C%1 %1").arg(i);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          "Record:129 not added.\nMaximum number of colors is 128.\n2 records in "
                          "all were not added, the first of them record 129;");
    ASSERT_TRUE(Import(lines));
    ASSERT_EQ(Main().ColorTable->gridarray.RowCount(), 128);
    EXPECT_EQ(Rows(*Main().ColorTable, 0, 1).last(), "128|C128");
}

TEST_F(PidImportTest, SequenceStepsTakeTheirDescriptions) {
    NewDocument();
    // "flash 1" takes message 1's text because messages were read first. END gets its own
    // description, and NOSUCH gets none. "3.5" rounds to 4.
    ASSERT_TRUE(
        Import({"[messages]", "1 Hello", "[sequence]", "1 END", "2 flash 1", "3.5 NOSUCH x"}));
    EXPECT_EQ(Rows(*Main().SequenceTable, 0, 4),
              (QStringList{"1|END||END SEQUENCE|0", "2|flash|1|Hello|0", "4|NOSUCH|x||0"}));
}

TEST_F(PidImportTest, TestParametersKeepFifteenRows) {
    NewDocument();
    // Sets 0 and 16 lie outside 1..15 and are dropped. "1E-1" reads as 0.1, and set 15 replaces
    // its row.
    ASSERT_TRUE(
        Import({"[testparameters]", "0 1 1 1 1", "2 5 2.5 1E-1 3", "16 1 1 1 1", "15 12 0.5 6 1"}));
    CTestParameterTable& t = *Main().TestParameterTable;
    ASSERT_EQ(t.gridarray.RowCount(), 15);
    EXPECT_EQ(Rows(t, 0, 4).at(1), "2|5|2.5|0.1|3");
    EXPECT_EQ(Rows(t, 0, 4).at(14), "15|12|0.5|6|1");
    // A set the file does not name is numbered, its values 0, as a new document offers it.
    EXPECT_EQ(Rows(t, 0, 4).at(0), "1|0|0|0|0");
    // Set 2's value is stored as a double even though it was written as the integer 5.
    EXPECT_EQ(t.gridarray.At(2, 1).type(), Variant::Type::Double);
    PromptScript prompts;
    ExpectFailure(prompts, "[testparameter]");
    EXPECT_FALSE(Import({"[testparameter]", "3 5 2.5 1"}));
}

TEST_F(PidImportTest, SwitchesFillMainsTableInEveryBlock) {
    NewDocument({"TAB1"});
    const int reports = Window().AnnouncedCount(DocumentChange::Settings);
    // The block selects TAB1, yet switches still go to MAIN's table.
    ASSERT_TRUE(Import({"[netlist]", "TAB1", "[switches]", "J1 DS1 C1", "J1 DS2 C1"}));
    EXPECT_EQ(Rows(*Main().SwitchesTable, 0, 2), (QStringList{"J1|DS1|C1", "J1|DS2|C1"}));
    EXPECT_EQ(GetNetlist("TAB1")->SwitchesTable->gridarray.RowCount(), 0);
    EXPECT_EQ(Param("Switches"), "1");
    // The table commands follow the parameter once, after the whole import.
    EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Settings), reports + 1);
}

TEST_F(PidImportTest, PropertiesByTheirKind) {
    NewDocument();
    // The programs folder is set first so that the ProgramsDirectory line can be shown to leave it
    // alone.
    TestSessionObjects::Get().folders.SetPath(UserFolders::Programs,
                                              SystemPath(QStringLiteral("/home/x")));
    // Property names match regardless of case. "2.5" becomes the int16 2. PartNumber loses its
    // outer blanks but keeps the inner ones. Bogus is skipped, and "1e1" reads as 10.
    ASSERT_TRUE(Import({"[properties]", "group true", "SWITCHTYPE 2.5", "UpperCase abc",
                        "DwellTime 0.25", "PartNumber   PN 100  ", "Bogus 1",
                        "ProgramsDirectory /tmp/elsewhere", "TestCurrent 1e1"}));
    CParamList& params = State().ParamList();
    EXPECT_EQ(params.Val("Group"), Variant(true));
    EXPECT_EQ(params.Val("SwitchType"), Variant(int16_t(2)));
    EXPECT_EQ(params.Val("UpperCase"), Variant(int16_t(0)));  // not a number: unchanged
    EXPECT_EQ(params.Val("DwellTime"), Variant(0.25));
    EXPECT_EQ(params.Val("TestCurrent"), Variant(10.0));
    EXPECT_EQ(params.Val("PartNumber"), Variant("PN 100"));
    // Not a document parameter.
    EXPECT_EQ(TestSessionObjects::Get().folders.Path(UserFolders::Programs).Text(), "/home/x");
    EXPECT_FALSE(params.IsParam("ProgramsDirectory", false));

    // 40000 does not fit an int16, "maybe" is not a boolean, "fast" is not a number, and a lone
    // "Group" has no value.
    for (const char* line : {"SwitchType 40000", "Group maybe", "DwellTime fast", "Group"}) {
        PromptScript prompts;
        ExpectFailure(prompts, "[property]");
        EXPECT_FALSE(Import({"[property]", line})) << line;
    }
}

// --- one netlist's tables ---

TEST_F(PidImportTest, WiresAndGroupsColourConventions) {
    NewDocument();
    // "---" means "(none)". A missing second colour becomes "(none)" and a missing first one stays
    // empty. "LIGHT BLUE" is two colours, one per field. A group's fourth field ("-1") is not
    // stored.
    ASSERT_TRUE(Import({"[wire]", "W1 0 --- --- 0", "W2 0", "W3 0 LIGHT BLUE", "W4 0 RED",
                        "[group]", "G1 J1 1 -1 RED", "G2 J1 2 -1 --- BLU", "G3 J1 3"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2),
              (QStringList{"W1|(none)|(none)", "W2||(none)", "W3|LIGHT|BLUE", "W4|RED|(none)"}));
    EXPECT_EQ(Rows(*Main().GroupTable, 0, 4),
              (QStringList{"G1|J1|1|RED|(none)", "G2|J1|2|(none)|BLU", "G3|J1|3||(none)"}));
}

TEST_F(PidImportTest, PinsOfANewNetlistHaveNoTestPointYet) {
    NewDocument();
    // "*UNC*" and "(none)" both read as no wire. Fixture "7" becomes "0-007" and "1-5" becomes
    // "1-005", while "99-0" leaves the cell empty.
    ASSERT_TRUE(Import({"[netlist]", "TAB1", "[pins]", "J1 1 *UNC*", "J1 2 (none)", "J1 3 W1",
                        "[fixture]", "7 J1 1", "1-5 J1 2", "99-0 J1 3"}));
    CNetList& tab1 = *GetNetlist("TAB1");
    EXPECT_EQ(Rows(*tab1.PinTable, 0, 3),
              (QStringList{"J1|1|(none)|NONE", "J1|2|(none)|NONE", "J1|3|W1|NONE"}));
    EXPECT_EQ(Rows(*tab1.FixtureTable, 0, 2), (QStringList{"0-007|J1|1", "1-005|J1|2", "|J1|3"}));
    // Without a "Main" line the fixture stays unlinked.
    EXPECT_FALSE(tab1.FixtureTable->gridMain);
}

TEST_F(PidImportTest, FixtureMainLinksTheNetlistToMain) {
    NewDocument({"TAB1"});
    CNetList& tab1 = *GetNetlist("TAB1");
    SetRows(*tab1.FixtureTable, {{"0-001", "J1", "1"}});
    // The "Main" line links the fixture, and the section still replaces the existing row.
    ASSERT_TRUE(Import({"[netlist]", "TAB1", "[fixtures]", "Main", "0-002 J2 2"}));
    EXPECT_TRUE(tab1.FixtureTable->gridMain);
    EXPECT_EQ(Rows(*tab1.FixtureTable, 0, 2), QStringList{"0-002|J2|2"});
}

TEST_F(PidImportTest, SplicesComponentsAndReversiblesRoundHalfToEven) {
    NewDocument();
    // Half values round to even: 2.5→2, 3.5→4, -0.5→0 and 1.5→2. A device's fifth field lands in
    // column 7 and "extra" is dropped. A short reverse line leaves its missing cells empty.
    ASSERT_TRUE(
        Import({"[splice]", "2.5 W1", "3.5 W2", "-0.5 W3", "[device]", "diom 1 W1 W2 P1 extra",
                "Resm 2.5 W3 W4", "cap 3 W5", "[reverse]", "1.5 J1 1 J2 2", "4 J3"}));
    EXPECT_EQ(Rows(*Main().SpliceTable, 0, 1), (QStringList{"2|W1", "4|W2", "0|W3"}));
    EXPECT_EQ(
        Rows(*Main().ComponentTable, 0, 7),
        (QStringList{"DIODE|1|W1|W2|0|0|0|P1", "RESISTOR|2|W3|W4|0|0|0|", "CAP|3|W5||0|0|0|"}));
    EXPECT_EQ(Rows(*Main().ReverseTable, 0, 4), (QStringList{"2|J1|1|J2|2", "4|J3|||"}));
    // Every added row carries sequence 0 and netlist 0.
    EXPECT_EQ(Main().ComponentTable->gridarray.At(1, CComponentTable::colSequence).ToLong(), 0);
    EXPECT_EQ(Main().ComponentTable->gridarray.At(1, CComponentTable::colNetlist).ToLong(), 0);
}

TEST_F(PidImportTest, ConnectorsSetLampGridAndSwitchParameters) {
    NewDocument();
    // "-" leaves the location empty, and "-1" in the last field means no lamp, so the three
    // parameters are 0.
    ASSERT_TRUE(Import({"[connectors]", "J1 10 0 0 0 - -1 -1"}));
    EXPECT_EQ(Rows(*Main().ConnectorTable, 0, 5), QStringList{"J1|10|0|0|0|"});
    EXPECT_EQ(Param("LampPin"), "0");
    EXPECT_EQ(Param("GridLocation"), "0");
    EXPECT_EQ(Param("Switches"), "0");

    // J1's "1-5" lamp sets LampPin, a location (A1, B2) sets GridLocation, and Switches becomes 1.
    ASSERT_TRUE(
        Import({"[block]", "J1 10 1 0 1 A1 -1 1-5", "J2 4 0 0 0 - -1 -1", "J3 4 0 0 0 B2 -1 -1"}));
    EXPECT_EQ(Rows(*Main().ConnectorTable, 0, 5),
              (QStringList{"J1|10|2|1|5|A1", "J2|4|0|0|0|", "J3|4|0|0|0|B2"}));
    EXPECT_EQ(Param("LampPin"), "1");
    EXPECT_EQ(Param("GridLocation"), "1");
    EXPECT_EQ(Param("Switches"), "1");
}

TEST_F(PidImportTest, ConnectorLampWithoutHyphenOrNumberFails) {
    NewDocument();
    // In order: a lamp without a hyphen, a non-number before it, nothing after it, and two lines
    // too short to reach the lamp field.
    for (const char* line : {"J1 10 0 0 0 - -1 15", "J1 10 0 0 0 - -1 x-1", "J1 10 0 0 0 - -1 1-",
                             "J1 10 0 0 0 -1", "J1 10 0 0 0 - -1"}) {
        PromptScript prompts;
        ExpectFailure(prompts, "[connector]");
        EXPECT_FALSE(Import({"[connector]", line})) << line;
    }
}

TEST_F(PidImportTest, NetsOnlyOnTheManualNetlist) {
    NewDocument();
    // Nets outside a manual netlist are not stored.
    ASSERT_TRUE(Import({"[nets]", "BLOCKA NET 1 2"}));
    EXPECT_EQ(Main().CodeTable->gridarray.RowCount(), 0);

    // The lower-case name is upper-cased and makes a manual netlist. "'" starts the comment
    // column. Only four UNC nets are kept. In "it's" the word stays whole but "s" becomes the
    // comment.
    ASSERT_TRUE(Import({"[netlist]", "manual netlists", "[net]", "BLOCKA NET 1 2 3 'first  note",
                        "BLOCKA NET 'only a comment", "BLOCKA UNC a b c d e", "BLOCKA BLK",
                        "BLOCKB X it's"}));
    std::shared_ptr<CNetList> manual = GetNetlist("MANUAL NETLISTS");
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->netlistType, NetlistType::Manual);
    EXPECT_EQ(Param("ManualNet"), "1");
    EXPECT_EQ(Rows(*manual->CodeTable, 0, 3),
              (QStringList{"BLOCKA|NET|1 2 3|first  note", "BLOCKA|NET||only a comment",
                           "BLOCKA|UNC|a b c d|", "BLOCKA|BLK||", "BLOCKB|X|it's|s"}));
    EXPECT_EQ(State().CurrentNetlist(), State().MainNetlist());

    PromptScript prompts;
    ExpectFailure(prompts, "[nets]");
    // "- NET 1" fails, and the five rows read before stay untouched.
    EXPECT_FALSE(Import({"[netlist]", "MANUAL NETLISTS", "[nets]", "BLOCKA NET", "- NET 1"}));
    EXPECT_EQ(manual->CodeTable->gridarray.RowCount(), 5);
}

// --- netlist blocks ---

TEST_F(PidImportTest, NetlistBlockMakesATabAndFillsIt) {
    NewDocument();
    // Netlist names are upper-cased, and the line after a name is not read as data. MAIN's
    // directory holds two rows, one per new netlist.
    ASSERT_TRUE(Import({"[wires]", "M1 0 RED BLU 0", "[netlist]", "tab1", "ignored line", "[wires]",
                        "T1 0 RED BLU 0", "[netlists]", "Tab2", "[pins]", "J1 1 T1"}));
    EXPECT_EQ(Window().Tabs, (QStringList{"MAIN", "TAB1", "TAB2"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 0), QStringList{"M1"});
    EXPECT_EQ(Rows(*GetNetlist("TAB1")->WireTable, 0, 0), QStringList{"T1"});
    EXPECT_EQ(Rows(*GetNetlist("TAB2")->PinTable, 0, 2), QStringList{"J1|1|T1"});
    EXPECT_EQ(State().CurrentNetlist(), State().MainNetlist());
    EXPECT_EQ(Main().gridarray.RowCount(), 2);
}

TEST_F(PidImportTest, NetlistBlockNamingAnExistingNetlistFillsThatNetlist) {
    NewDocument({"TAB1", "TAB2"});
    SetRows(*GetNetlist("TAB1")->WireTable, {{"OLD1", "RED", "BLU"}});
    SetRows(*GetNetlist("TAB2")->WireTable, {{"OLD2", "RED", "BLU"}});
    // Existing netlists are matched without regard to case, and "MAIN" returns the block to MAIN;
    // no tab is added.
    ASSERT_TRUE(
        Import({"[netlist]", "TAB2", "[wires]", "NEW2 0 RED BLU 0", "[netlist]", "tab1", "[wires]",
                "NEW1 0 RED BLU 0", "[netlist]", "MAIN", "[wires]", "NEWM 0 RED BLU 0"}));
    EXPECT_EQ(Rows(*GetNetlist("TAB1")->WireTable, 0, 0), QStringList{"NEW1"});
    EXPECT_EQ(Rows(*GetNetlist("TAB2")->WireTable, 0, 0), QStringList{"NEW2"});
    EXPECT_EQ(Rows(*Main().WireTable, 0, 0), QStringList{"NEWM"});
    EXPECT_EQ(Window().Tabs.size(), 3);
}

TEST_F(PidImportTest, MainsSectionsFillTheSelectedTab) {
    NewDocument({"TAB1"});
    QString tab = QStringLiteral("TAB1");
    // With TAB1 selected, wires before any block go to TAB1, while colours still go to MAIN; the
    // import then selects MAIN again.
    ASSERT_TRUE(SelectNetlist(tab));
    ASSERT_TRUE(Import({"[wires]", "T1 0 RED BLU 0", "[color]", "RED 1"}));
    EXPECT_EQ(Rows(*GetNetlist("TAB1")->WireTable, 0, 0), QStringList{"T1"});
    EXPECT_EQ(Main().WireTable->gridarray.RowCount(), 0);
    EXPECT_EQ(Main().ColorTable->gridarray.RowCount(), 1);
    EXPECT_EQ(State().CurrentNetlist(), State().MainNetlist());
}

TEST_F(PidImportTest, NetlistNamesFollowTheNameRules) {
    NewDocument();
    // Too long (21 characters), with a blank, with !, " or ', and empty: each refuses the whole
    // import and adds no tab.
    for (const char* name : {"ABCDEFGHIJKLMNOPQRSTU", "TAB 1", "TAB!", "TAB\"1", "TAB'1", ""}) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "in the PID file is not allowed", MsgIcon::Critical,
                              kAbort);
        EXPECT_FALSE(Import({"[netlist]", QString::fromLatin1(name), "[wires]", "W 0 R B 0"}))
            << name;
        EXPECT_EQ(Window().Tabs, QStringList{"MAIN"}) << name;
    }
    // Outer blanks and tabs are trimmed, leaving 20 characters, which are accepted.
    ASSERT_TRUE(Import({"[netlist]", "  ABCDEFGHIJKLMNOPQRST\t", "[wires]", "W 0 R B 0"}));
    EXPECT_TRUE(GetNetlist("ABCDEFGHIJKLMNOPQRST"));
}

TEST_F(PidImportTest, BlockNamingAnExistingNetlistNeedsNoNewName) {
    // A document file may hold names the name dialog would refuse; its own export must still
    // import into it, each block into its netlist.
    NewDocument({"TAB 1", "A NAME OF MORE THAN TWENTY"});
    ASSERT_TRUE(Import({"[netlist]", "tab 1", "[wires]", "W1 0 RED BLU 0", "[netlist]",
                        "A NAME OF MORE THAN TWENTY", "[wires]", "W2 0 RED BLU 0"}));
    EXPECT_EQ(Rows(*GetNetlist("TAB 1")->WireTable, 0, 0), QStringList{"W1"});
    EXPECT_EQ(Rows(*GetNetlist("A NAME OF MORE THAN TWENTY")->WireTable, 0, 0), QStringList{"W2"});
    EXPECT_EQ(Window().Tabs.size(), 3);
}

TEST_F(PidImportTest, NetlistNameExistsComparesUpperCasedWithoutTrimming) {
    NewDocument({"Tab1"});
    // "main" matches MAIN; a leading blank is not trimmed, so " TAB1" does not match.
    EXPECT_TRUE(NetlistNameExists("TAB1"));
    EXPECT_TRUE(NetlistNameExists("tab1"));
    EXPECT_TRUE(NetlistNameExists("main"));
    EXPECT_FALSE(NetlistNameExists(" TAB1"));
    EXPECT_FALSE(NetlistNameExists("TAB2"));
}

}  // namespace

// A text longer than a document can store (65,535 bytes) is refused at the import, naming the
// section and the line, instead of making a document that can no longer be saved.
TEST_F(PidImportTest, TextsADocumentCannotStoreAreRefused) {
    // Each character is ASCII X, so the character count equals the byte count.
    const QString longText(65536, QLatin1Char('X'));
    const QString fits(65535, QLatin1Char('X'));
    struct Case {
        QStringList lines;
        QString section;
        int line;
    };
    const std::vector<Case> cases = {
        {{"[wires]", "W1 0 RED BLU 0", longText + " 0 RED BLU 0"}, "[wires]", 3},
        {{"[header]", "first", longText}, "[header]", 3},
        {{"[messages]", "1 " + longText}, "[messages]", 2},
        {{"[pins]", "J1 1 " + longText}, "[pins]", 2},
        {{"[properties]", "Notes " + longText}, "[properties]", 2},
    };
    for (const Case& c : cases) {
        NewDocument();
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "Failure reading PID file at " + c.section +
                                  QStringLiteral("\r\nLine %1 holds a text longer than 65535 "
                                                 "bytes")
                                      .arg(c.line),
                              MsgIcon::Critical, kAbort);
        EXPECT_FALSE(Import(c.lines)) << c.section.toStdString();
    }
    // The longest text that fits is taken.
    NewDocument();
    ASSERT_TRUE(Import({"[wires]", fits + " 0 RED BLU 0"}));
    // Row 1, column 0 holds the wire name, kept whole at 65,535 characters.
    EXPECT_EQ(Main().WireTable->gridarray.At(1, 0).ToString().size(), 65535);
}
