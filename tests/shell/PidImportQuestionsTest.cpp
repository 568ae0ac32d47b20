// The questions of a PID import as File > Import PID asks them, each in a box (the program's
// AskedImportDecisions): their words, their safe answers, and the import following the answer.
#include <gtest/gtest.h>

#include "DocumentTestAccess.h"
#include "PidImportFixture.h"
#include "SessionDocument.h"
#include "shell/AskedImportDecisions.h"

using pidtest::Rows;
using pidtest::SetRows;

namespace {

// The PID import of `path` as File > Import PID runs it: what the import cannot decide itself
// is asked of the user.
bool ReadPidFileAsking(const QString& path) {
    AskedImportDecisions asked;
    return ReadPidFile(path, asked);
}

class PidImportQuestions : public PidImportTest {
protected:
    bool Import(const QStringList& lines) {
        return ReadPidFileAsking(pidtest::WriteFile("in.pid", pidtest::CrLf(lines)));
    }
};

TEST_F(PidImportQuestions, HeaderWithTrailingBlankAsksWhetherToGoOn) {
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

// No table is emptied without a word: a section the program does not know asks, line ends of
// a lone CR are line ends, a file cut inside a line asks first whether to import the rows before
// it (No keeps the document as it was), and a line that cannot be read stops the import, naming
// its section and line.
TEST_F(PidImportQuestions, DamagedFilesSayWhatTheyLost) {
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
        DocumentTestAccess::OpenEmpty();
        NewDocument();
        SetRows(*Main().WireTable, {{"OLD", "RED", "BLU"}});
        SetRows(*Main().FixtureTable, {{"0-009", "J9", "9"}});
        PromptScript prompts;
        if (!c.box.isEmpty()) prompts.ExpectMessage(c.answer, c.box);
        EXPECT_EQ(ReadPidFileAsking(pidtest::WriteFile("in.pid", c.bytes)), c.read);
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

// Outside text shown in a box is cut to a readable length.
TEST_F(PidImportQuestions, AHugeUnrecognisedHeaderIsCutInTheBox) {
    NewDocument();
    const QString header = "[" + QString(1000000, QLatin1Char('Q')) + "]";
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, "QQQ... section header not recognized, continue?");
    EXPECT_FALSE(Import({header, "W1 0 RED BLU 0"}));
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_LT(prompts.Boxes()[0].text.size(), 400);
}

}  // namespace
