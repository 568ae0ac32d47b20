#include <gtest/gtest.h>

#include <QDateTime>

#include "BusyPointerLog.h"
#include "PidTestSupport.h"
#include "PromptScript.h"
#include "ScopedFixedClock.h"
#include "document/modPidImport.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/modGlobals.h"
#include "model/modNetlists.h"
#include "platform/Clock.h"

using pidtest::CrLf;
using pidtest::Rows;
using pidtest::SetRows;

namespace {

const QString kAbort = QStringLiteral("Abort Operation");

class PidImportTest : public ModelTest {
protected:
    BusyPointerLog pointer;

    bool Import(const QStringList& lines) {
        return ReadPidFile(pidtest::WriteFile("in.pid", CrLf(lines)));
    }
    // Scripts the failure message of a read stopped at `step`.
    static void ExpectFailure(PromptScript& prompts, const QString& step) {
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Failure reading PID file at ") + step,
                              MsgIcon::Critical, kAbort);
    }
    CNetList& Main() { return *State().MainNetlist; }
    QString Param(const char* name) {
        return State().ParamList().Val(QString::fromLatin1(name)).ToString();
    }
};

// --- lines, headers and sections ---

TEST_F(PidImportTest, HeadersInCapitalsReadLikeLowerCase) {
    NewDocument();
    ASSERT_TRUE(
        Import({"[WIRES]", "W1 0 RED BLU 0", "[Pins]", "J1 1 W1", "[CIRCUIT]", "W2 0 GRN --- 0"}));
    // The second wires section (a synonym) replaces the first.
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2), QStringList{"W2|GRN|(none)"});
    EXPECT_EQ(Rows(*Main().PinTable, 0, 2), QStringList{"J1|1|W1"});
}

TEST_F(PidImportTest, HeaderWithTrailingBlankAsksWhetherToGoOn) {
    NewDocument();
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel,
                              "[wires]  section header not recognized, continue?", MsgIcon::None,
                              "Warning");
        EXPECT_FALSE(Import({"[wires] ", "W1 0 RED BLU 0", "[pins]", "J1 1 W1"}));
        EXPECT_EQ(Main().PinTable->gridarray.RowCount(), 0);
        EXPECT_TRUE(BusyPointerLog::Idle());
    }
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "[bogus] section header not recognized", MsgIcon::None,
                          "Warning");
    EXPECT_TRUE(Import({"[bogus]", "W1 0 RED BLU 0", "[pins]", "J1 1 W1"}));
    EXPECT_EQ(Main().WireTable->gridarray.RowCount(), 0);
    EXPECT_EQ(Rows(*Main().PinTable, 0, 2), QStringList{"J1|1|W1"});
}

TEST_F(PidImportTest, BlanksAndTabsSeparateFieldsAlike) {
    NewDocument();
    ASSERT_TRUE(Import({"[wires]", "W1  \t0 RED\t\tBLU  0", "  W2 0 GRN YEL 0\t"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2), (QStringList{"W1|RED|BLU", "W2|GRN|YEL"}));
}

// The file's bytes are of the code page: CR LF, LF and CR each end a line, and the bytes
// 0x80..0x9F are their characters, in a name met once and in one that repeats.
TEST_F(PidImportTest, AnyLineEndAndTheCodePagesUpperCharacters) {
    NewDocument();
    const QByteArray bytes =
        "[wires]\nW\x80 0 RED BLU 0\rW\x80 0 RED\tBLU 0\r\nW\x93x\x94 0 RED BLU 0\n[pins]\r"
        "J1 1 W\x80\r";
    ASSERT_TRUE(ReadPidFile(pidtest::WriteFile("in.pid", bytes)));
    const QString euro = QStringLiteral("W\u20AC|RED|BLU");
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2),
              (QStringList{euro, euro, QStringLiteral("W\u201Cx\u201D|RED|BLU")}));
    EXPECT_EQ(Rows(*Main().PinTable, 0, 2), QStringList{QStringLiteral("J1|1|W\u20AC")});
}

TEST_F(PidImportTest, CommentInTheMiddleDropsTheRestOfTheSection) {
    NewDocument();
    ASSERT_TRUE(Import(
        {"[wires]", "W1 0 RED BLU 0", "; later wires", "W2 0 RED BLU 0", "[pins]", "J1 1 W1"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 0), QStringList{"W1"});
    EXPECT_EQ(Main().PinTable->gridarray.RowCount(), 1);
}

TEST_F(PidImportTest, EmptyLineIsADataLineWithoutFields) {
    NewDocument();
    // In a text section it is a row of empty values.
    ASSERT_TRUE(Import({"[wires]", "W1 0 RED BLU 0", "", "W3 0 RED BLU 0"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2), (QStringList{"W1|RED|BLU", "||(none)", "W3|RED|BLU"}));
    // Where a field becomes a number it stops the import, which takes nothing of the file.
    PromptScript prompts;
    ExpectFailure(prompts, "[splices]");
    EXPECT_FALSE(Import({"[splices]", "1 W1", "", "2 W2"}));
    EXPECT_EQ(Main().SpliceTable->gridarray.RowCount(), 0);
    EXPECT_TRUE(BusyPointerLog::Idle());
}

TEST_F(PidImportTest, ThirtyTwoFieldsStopTheImport) {
    NewDocument();
    QStringList words;
    for (int i = 1; i <= 31; ++i) words << QStringLiteral("f%1").arg(i);
    ASSERT_TRUE(Import({"[pins]", words.join(u' ')}));
    EXPECT_EQ(Rows(*Main().PinTable, 0, 2), QStringList{"f1|f2|f3"});
    words << QStringLiteral("f32");
    PromptScript prompts;
    ExpectFailure(prompts, "[Pins]");
    EXPECT_FALSE(Import({"[Pins]", "J1 1 W1", words.join(u' ')}));
}

TEST_F(PidImportTest, FileWithoutASectionHeader) {
    NewDocument();
    const QList<QStringList> files = {{}, {"W1 0 RED BLU 0", "J1 1 W1"}, {"data", "[wires]"}};
    for (const QStringList& lines : files) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "No section header found in file", MsgIcon::Critical,
                              kAbort);
        EXPECT_FALSE(Import(lines)) << lines.join(u'/').toStdString();
        EXPECT_TRUE(BusyPointerLog::Idle());
    }
}

TEST_F(PidImportTest, MissingFileFailsAtOpening) {
    NewDocument();
    PromptScript prompts;
    const QString path = TestEnv::NewTempDir() + QStringLiteral("/none.pid");
    ExpectFailure(prompts, "Opening\nThe file " + path + " cannot be read: it does not exist.");
    EXPECT_FALSE(ReadPidFile(path));
}

// A document at the format's count of netlists takes no further one: the box says why, and
// nothing of the file stays; a block of a netlist it holds is still read.
TEST_F(PidImportTest, ANetlistBeyondTheFormatsCountIsRefusedSayingWhy) {
    NewDocument();
    for (int n = 1; n <= 32767; ++n) ASSERT_TRUE(AddNetlistData(QStringLiteral("N%1").arg(n)));
    {
        PromptScript prompts;
        ExpectFailure(prompts,
                      "[netlist]\nThe document already holds 32,767 netlists besides MAIN, the "
                      "most a document can hold, so the netlist \"ONEMORE\" of the file cannot be "
                      "added.\nNothing of the file was imported: delete netlists the document no "
                      "longer needs, or import the file into a new document.");
        EXPECT_FALSE(Import({"[wires]", "W1 0 RED BLU 0", "[netlist]", "ONEMORE", "[end]"}));
    }
    EXPECT_EQ(State().Netlists().Count(), 32768);
    EXPECT_FALSE(GetNetlist("ONEMORE"));
    EXPECT_EQ(Main().WireTable->gridarray.RowCount(), 0);
    ASSERT_TRUE(Import({"[netlist]", "N32767", "[wires]", "W2 0 RED BLU 0"}));
    EXPECT_EQ(Rows(*GetNetlist("N32767")->WireTable, 0, 0), QStringList{"W2"});
}

TEST_F(PidImportTest, DataBeforeTheFirstHeaderAndAfterTheEndIsNotRead) {
    NewDocument();
    ASSERT_TRUE(Import({"W0 0 RED BLU 0", "[wires]", "W1 0 RED BLU 0", "[end]", "[pins]", "J1 1 W1",
                        "[wires]", "W9 0 RED BLU 0"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 0), QStringList{"W1"});
    EXPECT_EQ(Main().PinTable->gridarray.RowCount(), 0);
}

TEST_F(PidImportTest, HeaderLineThatEndsTheFileIsNotHandled) {
    NewDocument();
    SetRows(*Main().WireTable, {{"OLD", "RED", "BLU"}});
    ASSERT_TRUE(Import({"[pins]", "J1 1 W1", "[wires]"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 0), QStringList{"OLD"});
}

TEST_F(PidImportTest, TooManyLinesForATableFailAtTheSectionHeader) {
    NewDocument();
    QStringList lines = {"[Wires]"};
    for (int i = 1; i <= 5001; ++i) lines << QStringLiteral("W%1 0 RED BLU 0").arg(i);
    PromptScript prompts;
    ExpectFailure(prompts, "[Wires]");
    EXPECT_FALSE(Import(lines));
    EXPECT_EQ(Main().WireTable->gridarray.RowCount(), 0);
}

TEST_F(PidImportTest, ImportIntoNoDocumentMakesMainAndNotesTheImport) {
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(14, 5)));
    ASSERT_FALSE(State().MainNetlist);
    State().ParamList().SetVal("Notes", Variant("first"));
    ASSERT_TRUE(Import({"[wires]", "W1 0 RED BLU 0"}));
    ASSERT_TRUE(State().MainNetlist);
    EXPECT_EQ(State().CurrentNetlist, State().MainNetlist);
    EXPECT_EQ(Main().NetlistName(), "MAIN");
    EXPECT_TRUE(State().ChangedSinceCompile);
    // The windows are told once, at the end of the import.
    ASSERT_EQ(Window().Announced.size(), 1);
    EXPECT_TRUE(Window().Announced.front() & DocumentChange::CurrentNetlist);
    EXPECT_EQ(Param("Notes"), "first\r\nImported from .PID file on 3/14/2026 at 2:05 PM.");
    EXPECT_TRUE(BusyPointerLog::Idle());
    EXPECT_EQ(pointer.Events, (QStringList{"shown", "hidden"}));
    // The support lists are loaded for the document.
    EXPECT_GT(Main().SequenceListTable->gridarray.RowCount(), 0);
    EXPECT_FALSE(State().ComponentLibrary().IsEmpty());
}

// --- MAIN's shared tables ---

TEST_F(PidImportTest, HeaderLinesBecomeMessagesUntilTheMessagesSection) {
    NewDocument();
    ASSERT_TRUE(Import({"[header]", "C:\\path\\file.pid", "second  line"}));
    EXPECT_EQ(Rows(*Main().MessageTable, 0, 1),
              (QStringList{"101|C:\\path\\file.pid", "102|second  line"}));
    ASSERT_TRUE(Import({"[header]", "x", "[messages]", "1 Insert harness", "7", "12 two  blanks",
                        "5\tTab", "2.5 Rounded"}));
    EXPECT_EQ(Rows(*Main().MessageTable, 0, 1),
              (QStringList{"1|Insert harness", "7|7", "12|two  blanks", "5|5\tTab", "2|Rounded"}));
}

TEST_F(PidImportTest, MessageRowsBeyondTheLimitAreRefusedOneByOne) {
    NewDocument();
    QStringList lines = {"[messages]"};
    for (int i = 1; i <= 1026; ++i) lines << QStringLiteral("%1 M%1").arg(i % 1000);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Record:1025 not added.");
    prompts.ExpectMessage(MsgResult::OK, "Record:1025 not added.");
    ASSERT_TRUE(Import(lines));
    EXPECT_EQ(Main().MessageTable->gridarray.RowCount(), 1024);
}

TEST_F(PidImportTest, WireColoursStopAt128WithTheTablesMessage) {
    NewDocument();
    QStringList lines = {"[color]"};
    for (int i = 1; i <= 130; ++i) lines << QStringLiteral("C%1 %1").arg(i);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Record:129 not added.");
    prompts.ExpectMessage(MsgResult::OK, "Record:129 not added.");
    ASSERT_TRUE(Import(lines));
    ASSERT_EQ(Main().ColorTable->gridarray.RowCount(), 128);
    EXPECT_EQ(Rows(*Main().ColorTable, 0, 1).last(), "128|C128");
}

TEST_F(PidImportTest, SequenceStepsTakeTheirDescriptions) {
    NewDocument();
    ASSERT_TRUE(
        Import({"[messages]", "1 Hello", "[sequence]", "1 END", "2 flash 1", "3.5 NOSUCH x"}));
    EXPECT_EQ(Rows(*Main().SequenceTable, 0, 4),
              (QStringList{"1|END||END SEQUENCE|0", "2|flash|1|Hello|0", "4|NOSUCH|x||0"}));
}

TEST_F(PidImportTest, TestParametersKeepFifteenRows) {
    NewDocument();
    ASSERT_TRUE(
        Import({"[testparameters]", "0 1 1 1 1", "2 5 2.5 1E-1 3", "16 1 1 1 1", "15 12 0.5 6 1"}));
    CTestParameterTable& t = *Main().TestParameterTable;
    ASSERT_EQ(t.gridarray.RowCount(), 15);
    EXPECT_EQ(Rows(t, 0, 4).at(1), "2|5|2.5|0.1|3");
    EXPECT_EQ(Rows(t, 0, 4).at(14), "15|12|0.5|6|1");
    EXPECT_EQ(Rows(t, 0, 4).at(0), "||||");
    EXPECT_EQ(t.gridarray.At(2, 1).type(), Variant::Type::Double);
    PromptScript prompts;
    ExpectFailure(prompts, "[testparameter]");
    EXPECT_FALSE(Import({"[testparameter]", "3 5 2.5 1"}));
}

TEST_F(PidImportTest, SwitchesFillMainsTableInEveryBlock) {
    NewDocument({"TAB1"});
    const int reports = Window().AnnouncedCount(DocumentChange::Settings);
    ASSERT_TRUE(Import({"[netlist]", "TAB1", "[switches]", "J1 DS1 C1", "J1 DS2 C1"}));
    EXPECT_EQ(Rows(*Main().SwitchesTable, 0, 2), (QStringList{"J1|DS1|C1", "J1|DS2|C1"}));
    EXPECT_EQ(GetNetlist("TAB1")->SwitchesTable->gridarray.RowCount(), 0);
    EXPECT_EQ(Param("Switches"), "1");
    // The table commands follow the parameter once, after the whole import.
    EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Settings), reports + 1);
}

TEST_F(PidImportTest, PropertiesByTheirKind) {
    NewDocument();
    CParameter& folder = State().ParamList().GetParam("ProgramsDirectory");
    folder.Value = Variant("/home/x");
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
    EXPECT_EQ(folder.Value, Variant("/home/x"));  // not a document parameter

    for (const char* line : {"SwitchType 40000", "Group maybe", "DwellTime fast", "Group"}) {
        PromptScript prompts;
        ExpectFailure(prompts, "[property]");
        EXPECT_FALSE(Import({"[property]", line})) << line;
    }
}

// --- one netlist's tables ---

TEST_F(PidImportTest, WiresAndGroupsColourConventions) {
    NewDocument();
    ASSERT_TRUE(Import({"[wire]", "W1 0 --- --- 0", "W2 0", "W3 0 LIGHT BLUE", "W4 0 RED",
                        "[group]", "G1 J1 1 -1 RED", "G2 J1 2 -1 --- BLU", "G3 J1 3"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 2),
              (QStringList{"W1|(none)|(none)", "W2||(none)", "W3|LIGHT|BLUE", "W4|RED|(none)"}));
    EXPECT_EQ(Rows(*Main().GroupTable, 0, 4),
              (QStringList{"G1|J1|1|RED|(none)", "G2|J1|2|(none)|BLU", "G3|J1|3||(none)"}));
}

TEST_F(PidImportTest, PinsOfANewNetlistHaveNoTestPointYet) {
    NewDocument();
    ASSERT_TRUE(Import({"[netlist]", "TAB1", "[pins]", "J1 1 *UNC*", "J1 2 (none)", "J1 3 W1",
                        "[fixture]", "7 J1 1", "1-5 J1 2", "99-0 J1 3"}));
    CNetList& tab1 = *GetNetlist("TAB1");
    EXPECT_EQ(Rows(*tab1.PinTable, 0, 3),
              (QStringList{"J1|1|(none)|NONE", "J1|2|(none)|NONE", "J1|3|W1|NONE"}));
    EXPECT_EQ(Rows(*tab1.FixtureTable, 0, 2), (QStringList{"0-007|J1|1", "1-005|J1|2", "|J1|3"}));
    EXPECT_FALSE(tab1.FixtureTable->gridMain);
}

TEST_F(PidImportTest, FixtureMainLinksTheNetlistToMain) {
    NewDocument({"TAB1"});
    CNetList& tab1 = *GetNetlist("TAB1");
    SetRows(*tab1.FixtureTable, {{"0-001", "J1", "1"}});
    ASSERT_TRUE(Import({"[netlist]", "TAB1", "[fixtures]", "Main", "0-002 J2 2"}));
    EXPECT_TRUE(tab1.FixtureTable->gridMain);
    EXPECT_EQ(Rows(*tab1.FixtureTable, 0, 2), QStringList{"0-002|J2|2"});
}

TEST_F(PidImportTest, SplicesComponentsAndReversiblesRoundHalfToEven) {
    NewDocument();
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
    ASSERT_TRUE(Import({"[connectors]", "J1 10 0 0 0 - -1 -1"}));
    EXPECT_EQ(Rows(*Main().ConnectorTable, 0, 5), QStringList{"J1|10|0|0|0|"});
    EXPECT_EQ(Param("LampPin"), "0");
    EXPECT_EQ(Param("GridLocation"), "0");
    EXPECT_EQ(Param("Switches"), "0");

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
    for (const char* line : {"J1 10 0 0 0 - -1 15", "J1 10 0 0 0 - -1 x-1", "J1 10 0 0 0 - -1 1-",
                             "J1 10 0 0 0 -1", "J1 10 0 0 0 - -1"}) {
        PromptScript prompts;
        ExpectFailure(prompts, "[connector]");
        EXPECT_FALSE(Import({"[connector]", line})) << line;
    }
}

TEST_F(PidImportTest, NetsOnlyOnTheManualNetlist) {
    NewDocument();
    ASSERT_TRUE(Import({"[nets]", "BLOCKA NET 1 2"}));
    EXPECT_EQ(Main().CodeTable->gridarray.RowCount(), 0);

    ASSERT_TRUE(Import({"[netlist]", "manual netlists", "[net]", "BLOCKA NET 1 2 3 'first  note",
                        "BLOCKA NET 'only a comment", "BLOCKA UNC a b c d e", "BLOCKA BLK",
                        "BLOCKB X it's"}));
    std::shared_ptr<CNetList> manual = GetNetlist("MANUAL NETLISTS");
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->netlistType, 1);
    EXPECT_EQ(Param("ManualNet"), "1");
    EXPECT_EQ(Rows(*manual->CodeTable, 0, 3),
              (QStringList{"BLOCKA|NET|1 2 3|first  note", "BLOCKA|NET||only a comment",
                           "BLOCKA|UNC|a b c d|", "BLOCKA|BLK||", "BLOCKB|X|it's|s"}));
    EXPECT_EQ(State().CurrentNetlist, State().MainNetlist);

    PromptScript prompts;
    ExpectFailure(prompts, "[nets]");
    EXPECT_FALSE(Import({"[netlist]", "MANUAL NETLISTS", "[nets]", "BLOCKA NET", "- NET 1"}));
    EXPECT_EQ(manual->CodeTable->gridarray.RowCount(), 5);
}

// --- netlist blocks ---

TEST_F(PidImportTest, NetlistBlockMakesATabAndFillsIt) {
    NewDocument();
    ASSERT_TRUE(Import({"[wires]", "M1 0 RED BLU 0", "[netlist]", "tab1", "ignored line", "[wires]",
                        "T1 0 RED BLU 0", "[netlists]", "Tab2", "[pins]", "J1 1 T1"}));
    EXPECT_EQ(Window().Tabs, (QStringList{"MAIN", "TAB1", "TAB2"}));
    EXPECT_EQ(Rows(*Main().WireTable, 0, 0), QStringList{"M1"});
    EXPECT_EQ(Rows(*GetNetlist("TAB1")->WireTable, 0, 0), QStringList{"T1"});
    EXPECT_EQ(Rows(*GetNetlist("TAB2")->PinTable, 0, 2), QStringList{"J1|1|T1"});
    EXPECT_EQ(State().CurrentNetlist, State().MainNetlist);
    EXPECT_EQ(Main().DirectoryRowCount(), 2);
}

TEST_F(PidImportTest, NetlistBlockNamingAnExistingNetlistFillsThatNetlist) {
    NewDocument({"TAB1", "TAB2"});
    SetRows(*GetNetlist("TAB1")->WireTable, {{"OLD1", "RED", "BLU"}});
    SetRows(*GetNetlist("TAB2")->WireTable, {{"OLD2", "RED", "BLU"}});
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
    ASSERT_TRUE(SelectNetlist(tab));
    ASSERT_TRUE(Import({"[wires]", "T1 0 RED BLU 0", "[color]", "RED 1"}));
    EXPECT_EQ(Rows(*GetNetlist("TAB1")->WireTable, 0, 0), QStringList{"T1"});
    EXPECT_EQ(Main().WireTable->gridarray.RowCount(), 0);
    EXPECT_EQ(Main().ColorTable->gridarray.RowCount(), 1);
    EXPECT_EQ(State().CurrentNetlist, State().MainNetlist);
}

TEST_F(PidImportTest, NetlistNamesFollowTheNameRules) {
    NewDocument();
    for (const char* name : {"ABCDEFGHIJKLMNOPQRSTU", "TAB 1", "TAB!", "TAB\"1", "TAB'1", ""}) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "in the PID file is not allowed", MsgIcon::Critical,
                              kAbort);
        EXPECT_FALSE(Import({"[netlist]", QString::fromLatin1(name), "[wires]", "W 0 R B 0"}))
            << name;
        EXPECT_EQ(Window().Tabs, QStringList{"MAIN"}) << name;
    }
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
    EXPECT_EQ(Main().WireTable->gridarray.At(1, 0).ToString().size(), 65535);
}

// Outside text shown in a box is cut to a readable length.
TEST_F(PidImportTest, AHugeUnrecognisedHeaderIsCutInTheBox) {
    NewDocument();
    const QString header = "[" + QString(1000000, QLatin1Char('Q')) + "]";
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, "QQQ... section header not recognized, continue?");
    EXPECT_FALSE(Import({header, "W1 0 RED BLU 0"}));
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_LT(prompts.Boxes()[0].text.size(), 400);
}

// --- all or nothing ---

namespace {

// Everything an import may change, as text: each netlist with its type, its tables' rows (all
// columns) and its fixture's link to MAIN, MAIN's directory, the current netlist, the tabs,
// every parameter, the modified mark and ChangedSinceCompile.
QStringList DocumentPicture() {
    SharedState& state = State();
    QStringList picture;
    for (const std::shared_ptr<CNetList>& netlist : state.Netlists()) {
        picture << QStringLiteral("netlist %1 index %2 type %3")
                       .arg(netlist->NetlistName())
                       .arg(netlist->netlistIndex())
                       .arg(netlist->netlistType);
        for (int16_t index = 1; index <= 15; ++index) {
            const CTable* table = netlist->GetTable(index);
            if (!table || index == 13) continue;  // 13: the instruction list, no document data
            picture << QStringLiteral("  table %1: %2 rows")
                           .arg(index)
                           .arg(table->gridarray.RowCount());
            for (const QString& row : Rows(*table, 0, table->gridColumns - 1))
                picture << "    " + row;
        }
        picture
            << QStringLiteral("  fixture linked to MAIN: %1").arg(netlist->FixtureTable->gridMain);
        for (int row = 1; row <= netlist->gridarray.RowCount(); ++row) {
            picture << QStringLiteral("  directory %1|%2")
                           .arg(netlist->gridarray.At(row, 0).ToString(),
                                netlist->gridarray.At(row, 1).ToString());
        }
    }
    picture << "current " + (state.CurrentNetlist ? state.CurrentNetlist->NetlistName() : "none");
    picture << "tabs " + HeadlessMainWindow::Installed().Tabs.join(u',');
    for (const std::shared_ptr<CParameter>& parameter : state.ParamList().m_list) {
        picture << QStringLiteral("parameter %1 = %2")
                       .arg(parameter->Name, parameter->Value.ToString());
    }
    picture << QStringLiteral("modified %1, changed since compile %2")
                   .arg(state.DocumentModified)
                   .arg(bool(state.ChangedSinceCompile));
    return picture;
}

}  // namespace

// An import that stops part way takes nothing of the file: every table, netlist, tab,
// parameter and the document's marks are as they were, whatever had been read before the stop.
TEST_F(PidImportTest, AFailedImportLeavesTheDocumentAsItWas) {
    QStringList manyPins = {"[pins]"};
    for (int i = 1; i <= 5001; ++i) manyPins << QStringLiteral("J1 %1 W1").arg(i);
    struct Case {
        const char* what;
        QStringList lines;
        QString box;          // the failure box, or "" for a stop at the "Warning" question
        bool modifiedBefore;  // the document's modified mark before the import
    };
    const std::vector<Case> cases = {
        // MAIN's wires, a new tab and its pins are read before a splice number that is no number.
        {"a new tab, then a bad number",
         {"[wires]", "NEW 0 RED BLU 0", "[netlist]", "NEWTAB", "[pins]", "J9 1 NEW", "[splices]",
          "x W1"},
         "Failure reading PID file at [splices]",
         false},
        // The same section twice: the first one's rows are what comes back, not the second's.
        {"a section read twice, then a stop",
         {"[wires]", "A 0 RED BLU 0", "[wires]", "B 0 RED BLU 0", "[splices]", "1 W1", ""},
         "Failure reading PID file at [splices]",
         true},
        // Parameters, a connector's lamp, a fixture linked to MAIN and MAIN's shared tables.
        {"parameters, shared tables and a fixture link",
         {"[properties]", "PartNumber NEW", "Group True", "[header]", "C:\\x.pid", "[color]",
          "PINK 9", "[testparameter]", "1 1 1 1 1", "[connectors]", "J1 10 1 0 0 A1 -1 1-5",
          "[netlist]", "TAB1", "[fixture]", "main", "[switches]", "J1 S1 C1", "[sequence]",
          "x END"},
         "Failure reading PID file at [sequence]",
         false},
        // The manual netlist takes its type and code rows before a line naming no netlist.
        {"the manual netlist's type and codes",
         {"[netlist]", "MANUAL NETLISTS", "[nets]", "BLOCKA NET 1 2", "- NET 1"},
         "Failure reading PID file at [nets]",
         false},
        {"more rows than a table holds", manyPins, "Failure reading PID file at [pins]", false},
        {"the user stops at an unknown section",
         {"[wires]", "NEW 0 RED BLU 0", "[netlist]", "NEWTAB", "[bogus]", "x"},
         "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSharedState();
        NewDocument({"TAB1"});
        SetRows(*Main().WireTable, {{"W1", "RED", "BLU"}, {"W2", "GRN", "(none)"}});
        SetRows(*Main().PinTable, {{"J1", "1", "W1", "NONE"}});
        SetRows(*Main().SpliceTable, {{1, "W2"}});
        SetRows(*Main().MessageTable, {{1, "Hello"}});
        SetRows(*Main().ConnectorTable, {{"J1", 10, 0, 0, 0, ""}});
        SetRows(*GetNetlist("TAB1")->FixtureTable, {{"0-001", "J1", "1"}});
        QString tab = QStringLiteral("TAB1");
        ASSERT_TRUE(SelectNetlist(tab));
        State().ParamList().SetVal("PartNumber", Variant("OLD"));
        SetModified(c.modifiedBefore);
        State().ChangedSinceCompile = false;
        const QStringList before = DocumentPicture();

        PromptScript prompts;
        if (c.box.isEmpty()) {
            prompts.ExpectMessage(MsgResult::Cancel, "section header not recognized", MsgIcon::None,
                                  "Warning");
        } else {
            prompts.ExpectMessage(MsgResult::OK, c.box, MsgIcon::Critical, kAbort);
        }
        EXPECT_FALSE(Import(c.lines));
        EXPECT_EQ(DocumentPicture(), before);
        EXPECT_TRUE(State().DocumentOpen);
        EXPECT_TRUE(BusyPointerLog::Idle());
    }
}

// An import into no document that fails leaves no document behind.
TEST_F(PidImportTest, AFailedImportIntoNoDocumentLeavesNone) {
    ASSERT_FALSE(State().MainNetlist);
    PromptScript prompts;
    ExpectFailure(prompts, "[splices]");
    EXPECT_FALSE(Import({"[wires]", "W1 0 RED BLU 0", "[netlist]", "TAB1", "[splices]", "x"}));
    EXPECT_FALSE(State().MainNetlist);
    EXPECT_FALSE(State().CurrentNetlist);
    EXPECT_FALSE(State().HasNetlists());
    EXPECT_EQ(Window().Tabs, QStringList{"MAIN"});
}

// --- files that are not whole ---

// No table is emptied without a word: a section the program does not know asks, line ends of
// a lone CR are line ends, a file cut inside a line asks first whether to import the rows before
// it (No keeps the document as it was), and a line that cannot be read stops the import, naming
// its section and line.
TEST_F(PidImportTest, DamagedFilesSayWhatTheyLost) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool read;
        QString box;  // text the one box shows ("" for none)
        QStringList wires;
        QStringList fixture;
        MsgResult answer = MsgResult::OK;
    };
    const QStringList oldWires = {"OLD|RED|BLU"};
    const QStringList oldFixture = {"0-009|J9|9"};
    const std::vector<Case> cases = {
        {"an unknown section asks, and OK goes on",
         "[pinz]\r\nJ1 1 W1\r\n[wires]\r\nW1 0 RED BLU 0\r\n[end]\r\n",
         true,
         "[pinz] section header not recognized, continue?",
         {"W1|RED|BLU"},
         oldFixture},
        {"lines ended by CR alone",
         "[wires]\rW1 0 RED BLU 0\rW2 0 GRN --- 0\r[fixture]\r0-001 J1 1\r[end]\r",
         true,
         "",
         {"W1|RED|BLU", "W2|GRN|(none)"},
         {"0-001|J1|1"}},
        {"a file cut inside [fixture], answered Yes",
         "[wires]\r\nW1 0 RED BLU 0\r\n[fixture]\r\n0-001 J1 1\r\n0-002 J",
         true,
         "The PID file ends inside line 5, in [fixture]: that line has no end and no [end] line "
         "comes before it, so the file was cut short when it was copied or written.\n1 complete "
         "row of [fixture] comes before that line; the cut line cannot be imported.",
         {"W1|RED|BLU"},
         {"0-001|J1|1"},
         MsgResult::Yes},
        {"a file cut inside [fixture], answered No",
         "[wires]\r\nW1 0 RED BLU 0\r\n[fixture]\r\n0-001 J1 1\r\n0-002 J", false,
         "Import those rows? The tables the file names will be replaced.", oldWires, oldFixture,
         MsgResult::No},
        {"a file cut inside its first row",
         "[wires]\r\nW1 0 RED BLU 0\r\n[fixture]\r\n0-0",
         true,
         "ends inside line 4, in [fixture]: that line has no end and no [end] line comes before "
         "it, so the file was cut short when it was copied or written.\n0 complete rows of "
         "[fixture] come before that line",
         {"W1|RED|BLU"},
         {},
         MsgResult::Yes},
        {"a file cut after its [end] line",
         "[wires]\r\nW1 0 RED BLU 0\r\n[end]\r\n0-0",
         true,
         "",
         {"W1|RED|BLU"},
         oldFixture},
        {"a file that ends at the end of its last row, without [end]",
         "[wires]\r\nW1 0 RED BLU 0\r\n[fixture]\r\n0-001 J1 1\r\n0-002 J2 2\r",
         true,
         "",
         {"W1|RED|BLU"},
         {"0-001|J1|1", "0-002|J2|2"}},
        {"a cut file without a header line", "W1 0 RED BLU 0\r\nW2 0 R", false,
         "No section header found in file", oldWires, oldFixture},
        {"a NUL byte in a line of [wires]",
         QByteArray("[wires]\r\nW1 0 RED BLU 0\r\nW2 0 G\0N BLU 0\r\nW3 0 RED BLU 0\r\n", 50),
         false, "Failure reading PID file at [wires]\nLine 3 of the file holds a NUL byte",
         oldWires, oldFixture},
        {"a field that should be a number",
         "[wires]\r\nW1 0 RED BLU 0\r\n[splices]\r\n1 W1\r\nx W2\r\n", false,
         "Failure reading PID file at [splices]\nLine 5 of the file has field 1, \"x\", which is "
         "not a whole number from -32768 to 32767.\nCorrect that line in a text editor",
         oldWires, oldFixture},
        {"a lamp point without its hyphen", "[connectors]\r\nJ1 10 0 0 0 - -1 15\r\n", false,
         "Failure reading PID file at [connectors]\nLine 2 of the file has field 8, \"15\", "
         "which is no lamp point",
         oldWires, oldFixture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSharedState();
        NewDocument();
        SetRows(*Main().WireTable, {{"OLD", "RED", "BLU"}});
        SetRows(*Main().FixtureTable, {{"0-009", "J9", "9"}});
        PromptScript prompts;
        if (!c.box.isEmpty()) prompts.ExpectMessage(c.answer, c.box);
        EXPECT_EQ(ReadPidFile(pidtest::WriteFile("in.pid", c.bytes)), c.read);
        // A question defaults to its safe answer.
        for (const auto& box : prompts.Boxes()) {
            if (box.buttons == MsgButtons::YesNo) {
                EXPECT_EQ(box.defaultButton, 2);
            }
        }
        EXPECT_EQ(Rows(*Main().WireTable, 0, 2), c.wires);
        EXPECT_EQ(Rows(*Main().FixtureTable, 0, 2), c.fixture);
    }
}

// Pins the file gives a number beyond their connector's pin count are told as the Pins window
// tells a typed one, each with its section and line; the rows are imported.
TEST_F(PidImportTest, PinsBeyondTheirConnectorsPinCountAreTold) {
    NewDocument({"TAB1"});
    PromptScript prompts;
    prompts.ExpectMessage(
        MsgResult::OK,
        "This Pin Exceeds the Maximum Number of Pins defined for this Connector !\n"
        "[pins] line 3: pin 99 of J1, which has 16 pins.\n"
        "[endpoint] line 11: pin 3 of J2, which has 2 pins.\n"
        "The rows were imported: correct the pin in the Pins window, or the connector's pin "
        "count in the Connectors window, before you compile.",
        MsgIcon::None, "VORN Error - 20");
    ASSERT_TRUE(Import({"[pins]", "J1 16 W1", "J1 99 W2", "J1 A1 W3", "J7 50 W4", "[connectors]",
                        "J1 16 0 0 0 - -1 -1", "[netlist]", "TAB1", "[endpoint]", "J2 3 W5",
                        "[connectors]", "J2 2 0 0 0 - -1 -1"}));
    EXPECT_EQ(Main().PinTable->gridarray.RowCount(), 4);
    EXPECT_EQ(GetNetlist("TAB1")->PinTable->gridarray.RowCount(), 1);
}
