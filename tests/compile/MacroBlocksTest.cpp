// The expansion of MAIN's macro blocks.

#include "TestCompileFixture.h"
#include "compile/modMacroBlocks.h"
#include "compile/modTestCompile.h"
#include "platform/MessageReport.h"

namespace {

using Lines = QStringList;

// Runs macro expansion on a fresh CompileSource of the session's document and checks the resulting
// sequence and message tables.
class MacroBlocks : public TestCompileTest {
protected:
    void SetUp() override {
        TestCompileTest::SetUp();
        Document();
    }
    // The expansion as the test compile runs it: what it tells is shown after.
    static bool ExpandMacros(CompileSource& source) {
        MessageReport told;
        const Expected<void> expanded = ::ExpandMacros(source, told);
        // Reporting a failure as a critical box is what lets PromptScript cases match the expected
        // error text.
        if (!expanded) told.Tell(expanded.Error(), MsgIcon::Critical);
        told.Show();
        return expanded.Ok();
    }
    // The example sequence: a block of macro 2 whose body jumps to its own first row, and a
    // jump after the block to the row after it.
    static void Example() {
        Sequence({{"BEEP", ""},
                  {"MBEGIN", "2"},
                  {"CLEAR", ""},
                  {"GOTO", "3"},
                  {"MEND", ""},
                  {"BEEP", ""},
                  {"GOTO", "6"}});
    }
};

TEST_F(MacroBlocks, ExampleWithTwoNetlistsAndWithNone) {
    struct Case {
        const char* what;
        QStringList macroTwo;
        Lines expected;
    };
    const Case cases[] = {
        {"two netlists",
         {"N1", "N2"},
         {"BEEP", "CLEAR", "GOTO 2", "CLEAR", "GOTO 4", "BEEP", "GOTO 6"}},
        {"no netlist: the block vanishes", {}, {"BEEP", "BEEP", "GOTO 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty sequence table and no selected netlists, so nothing leaks
        // from the case before.
        State().MainNetlist()->SequenceTable->ReDimGrid(0, CSequenceTable::kColumns);
        selected.Clear();
        for (const QString& name : c.macroTwo) Selected(name.toUtf8().constData(), 2);
        // OTHER belongs to macro 3, which has no block in the example, so it must not change the
        // result.
        Selected("OTHER", 3);
        // With N1 and N2 the block body (old rows 3-4) is copied twice: GOTO 3 pointed at the
        // body's first row, so it becomes GOTO 2 in the first copy and GOTO 4 in the second, and
        // GOTO 6 still reaches the BEEP after the block, now row 6; with no netlist the body
        // vanishes and that BEEP becomes row 2.
        Example();
        CompileSource source = Source();
        ASSERT_TRUE(ExpandMacros(source));
        EXPECT_EQ(SequenceLines(source), c.expected);
    }
    // Every row renumbered, version 1, Sequence and Netlist 0, the description derived.
    CompileSource source = Source();
    ASSERT_TRUE(ExpandMacros(source));
    const RecordArray& rows = source.MainTable<CSequenceTable>()->gridarray;
    EXPECT_EQ(rows.Row(3), (std::vector<Variant>{Variant(int16_t(3)), Variant("GOTO"), Variant("2"),
                                                 Variant("GO TO SEQUENCE"), Variant("1"),
                                                 Variant(int32_t(0)), Variant(int16_t(0))}));
    EXPECT_TRUE(stages.contains("Creating New Sequence Table ..."));
    // 7 is the example's row count before expansion, not the three rows after it.
    EXPECT_EQ(recorder->progressMaximum, 7);
}

// Three blocks: a jump inside the middle block stays in its copy; a jump from outside into the
// first block lands in its first copy.
TEST_F(MacroBlocks, JumpsLandOnTheirRowInTheNewSequence) {
    Selected("A1", 2);
    Selected("B1", 3);
    Selected("A2", 2);
    Selected("B2", 3);
    Selected("B3", 3);
    // Old rows 3-4 are the first block's body; macro 2 has A1 and A2, macro 3 has B1, B2 and B3,
    // so the middle block becomes three copies of CLEAR/GOTO at new rows 6-11, each GOTO pointing
    // at its own copy's CLEAR.
    Sequence({{"BEEP", ""},
              {"MBEGIN", "2"},
              {"CLEAR", ""},
              {"GOTO", "3"},
              {"MEND", ""},
              {"MBEGIN", "3"},
              {"CLEAR", ""},
              {"GOTO", "7"},
              {"MEND", ""},
              {"MBEGIN", "2"},
              {"TEST", "NET"},
              {"MEND", ""},
              {"GOTO", "3"},
              {"BRA", "9"}});
    CompileSource source = Source();
    ASSERT_TRUE(ExpandMacros(source));
    // GOTO 3 from outside the blocks targets the first block's first body row, which in the new
    // sequence is its first copy at row 2; TEST NET takes each netlist's name in turn.
    EXPECT_EQ(SequenceLines(source),
              Lines({"BEEP", "CLEAR", "GOTO 2", "CLEAR", "GOTO 4", "CLEAR", "GOTO 6", "CLEAR",
                     "GOTO 8", "CLEAR", "GOTO 10", "TEST A1", "TEST A2", "GOTO 2", "BRA 8"}));
    // The netlists the new sequence names, once each, after those already there.
    QStringList names;
    for (const QString& name : source.NetlistNames()) names << name;
    // B1-B3 are absent: the rows copied for macro 3 name no netlist.
    EXPECT_EQ(names, QStringList({"A1", "A2"}));
    ASSERT_TRUE(ExpandMacros(source));  // nothing left to expand: unchanged, names kept
    EXPECT_EQ(SequenceLines(source).size(), 15);
    EXPECT_EQ(source.NetlistNames().Count(), 2);
}

// Each case must fail with its critical box and leave the sequence and message tables exactly as
// they were.
TEST_F(MacroBlocks, UnmatchedOrRefusedBlocksLeaveTheTablesAlone) {
    const QString unmatched =
        "All 'MBEGIN' sequence commands donnot have a matching 'MEND' command.";
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> sequence;
        QString box;
    };
    std::vector<std::pair<QString, QString>> long_{{"MBEGIN", "2"}};
    // 513 body rows copied for the five netlists of macro 2 come to 2565 rows, past the 1024
    // allowed.
    for (int i = 0; i < 513; ++i) long_.push_back({"BEEP", ""});
    long_.push_back({"MEND", ""});
    const Case cases[] = {
        {"MEND first", {{"MEND", ""}, {"MBEGIN", "2"}, {"MEND", ""}}, unmatched},
        {"MBEGIN left open", {{"BEEP", ""}, {"MBEGIN", "2"}, {"BEEP", ""}}, unmatched},
        {"MBEGIN inside a block", {{"MBEGIN", "2"}, {"mbegin", "2"}, {"MEND", ""}}, unmatched},
        {"target no number",
         {{"MBEGIN", "2"}, {"MEND", ""}, {"GOTO", "X1"}},
         "Line Number: 3\r\nSequence Command: GOTO\r\nParameter: X1\r\n"
         "The jump target is not a whole number."},
        {"macro no number", {{"MBEGIN", "two"}, {"MEND", ""}}, "Line Number: 1"},
        {"message no number", {{"MBEGIN", "2"}, {"MESSAGE", "M"}, {"MEND", ""}}, "Line Number: 2"},
        {"more than 1024 rows", long_, "more than 1024 rows."},
        {"station message above 1024",
         {{"MBEGIN", "2"}, {"MESSAGE", "1"}, {"MEND", ""}},
         "The station message 1025 would pass the 1024 messages allowed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().MainNetlist()->SequenceTable->ReDimGrid(0, CSequenceTable::kColumns);
        State().MainNetlist()->MessageTable->ReDimGrid(0, CMessageTable::kColumns);
        selected.Clear();
        Message(1, "|P at the station");
        // Message 1020 is the highest number, so five station messages would take 1021 to 1025 and
        // pass 1024.
        Message(1020, "");
        for (const char* name : {"N1", "N2", "N3", "N4", "N5"}) Selected(name, 2, "ST", name);
        Sequence(c.sequence);
        const Lines before = SequenceLines();
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, c.box, MsgIcon::Critical);
        CompileSource source = Source();
        EXPECT_FALSE(ExpandMacros(source));
        EXPECT_EQ(SequenceLines(source), before);
        EXPECT_EQ(MessageLines(source), Lines({"1 |P at the station", "1020 "}));
    }
}

// A message with a station placeholder: each copy shows its own station message, numbered from
// 800 (or after the highest number), added once per copy.
TEST_F(MacroBlocks, StationMessages) {
    // Message 5 holds a station placeholder and each of the three copies gets a new message, used
    // by both MESSAGE rows of that copy.
    struct Case {
        const char* what;
        int existing;  // a message number already there
        Lines sequence;
        Lines added;
    };
    // Copy k's message lists the stations from its own netlist onward, e.g. the second copy gives
    // "ST2: P2 P3"; MESSAGE 5 outside the block keeps its number.
    const Case cases[] = {
        {"numbered from 800",
         5,
         {"MESSAGE 800", "MESSAGE 800", "MESSAGE 801", "MESSAGE 801", "MESSAGE 802", "MESSAGE 802",
          "TEST N3", "MESSAGE 5"},
         {"800 ST2: P1 P2 P3", "801 ST2: P2 P3", "802 ST2: P3"}},
        {"after 900",
         900,
         {"MESSAGE 901", "MESSAGE 901", "MESSAGE 902", "MESSAGE 902", "MESSAGE 903", "MESSAGE 903",
          "TEST N3", "MESSAGE 5"},
         {"901 ST2: P1 P2 P3", "902 ST2: P2 P3", "903 ST2: P3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().MainNetlist()->SequenceTable->ReDimGrid(0, CSequenceTable::kColumns);
        State().MainNetlist()->MessageTable->ReDimGrid(0, CMessageTable::kColumns);
        selected.Clear();
        Message(5, "Insert |P");
        if (c.existing != 5) Message(c.existing, "Old");
        Selected("N1", 2, "ST2", "P1");
        Selected("N2", 2, "ST2", "P2");
        Selected("N3", 2, "ST2", "P3");
        Sequence({{"MBEGIN", "2"},
                  {"MESSAGE", "5"},
                  {"MESSAGE", "5"},
                  {"MEND", ""},
                  {"TEST", "N3"},
                  {"MESSAGE", "5"}});
        CompileSource source = Source();
        ASSERT_TRUE(ExpandMacros(source));
        EXPECT_EQ(SequenceLines(source), c.sequence);
        const Lines messages = MessageLines(source);
        EXPECT_EQ(messages.mid(messages.size() - 3), c.added);
        // Message 5 plus three added makes 4, and one more when message 900 also exists.
        EXPECT_EQ(messages.size(), c.existing == 5 ? 4 : 5);
        EXPECT_EQ(source.MainTable<CSequenceTable>()
                      ->gridarray.At(1, CSequenceTable::colDescription)
                      .ToString(),
                  "ST2: P1 P2 P3");
    }
}

}  // namespace
