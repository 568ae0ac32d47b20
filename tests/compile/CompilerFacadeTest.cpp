// The compiler facade against the recording control: each typed call reaches the member of its
// dispatch id with its arguments in order and of the interface's types, and a refused call
// becomes a CompileRunError that names the member and says so to any catch-all.
#include <gtest/gtest.h>

#include <QLibrary>
#include <functional>
#include <string>
#include <vector>

#include "ControlRegistry.h"
#include "RecorderScript.h"
#include "compile/CompilerControl.h"
#include "compile/CompilerFacade.h"
#include "compile/CompilerLibraries.h"
#include "platform/CaughtException.h"

namespace {

class CompilerFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("WVCOMP_REGISTRY", WriteControlRegistry(QStringLiteral(RECORDER_LIBRARY)).toUtf8());
        ASSERT_TRUE(control.Create()) << control.ErrorText().toStdString();
        Script().Clear();
    }
    void TearDown() override {
        control.Release();
        qunsetenv("WVCOMP_REGISTRY");
    }

    CompilerLibraries libraries{QStringLiteral(VORN_BIN_DIR)};
    CompilerControl control{libraries};
    CompilerFacade c{control};
};

struct CallCase {
    const char* entry;  // the member's log entry
    const char* types;  // its argument types
    std::function<void(CompilerFacade&)> call;
};

TEST_F(CompilerFacadeTest, EachCallReachesItsMemberWithTypedArguments) {
    const std::vector<CallCase> cases = {
        {"ProgramName=harness a", "STR", [](auto& f) { f.SetProgramName("harness a"); }},
        {"ProgramPath=/jobs", "STR", [](auto& f) { f.SetProgramPath("/jobs"); }},
        // A file's name and folder cross as the system's bytes for them, in any letters.
        {"ProgramName=Жгут ü 試験", "STR", [](auto& f) { f.SetProgramName("Жгут ü 試験"); }},
        {"ProgramPath=/Prüfung/線束", "STR", [](auto& f) { f.SetProgramPath("/Prüfung/線束"); }},
        {"DoCLabel(1,/Метки/Ä.EJF)", "I4,STR", [](auto& f) { f.DoCLabel(1, "/Метки/Ä.EJF"); }},
        {"ProgramLabel=harness", "STR", [](auto& f) { f.SetProgramLabel("harness"); }},
        {"EventsEnabled=True", "BOOL", [](auto& f) { f.SetEventsEnabled(true); }},
        {"EventsMask=236544", "I4", [](auto& f) { f.SetEventsMask(236544); }},
        {"DiagFile1Mask=-1", "I4", [](auto& f) { f.SetDiagFile1Mask(-1); }},
        {"DwellTime=0.5", "R4", [](auto& f) { f.SetDwellTime(0.5f); }},
        {"SwitchCommons=2", "I4", [](auto& f) { f.SetSwitchCommons(2); }},
        {"UnusedPins=False", "BOOL", [](auto& f) { f.SetUnusedPins(false); }},
        {"SequentialBuild=True", "BOOL", [](auto& f) { f.SetSequentialBuild(true); }},
        {"Reset()", "", [](auto& f) { f.Reset(); }},
        {"ResetNetList()", "", [](auto& f) { f.ResetNetList(); }},
        {"DoCompile()", "", [](auto& f) { f.DoCompile(); }},
        {"DoCompileNetlist(NET1)", "STR", [](auto& f) { f.DoCompileNetlist("NET1"); }},
        {"GetCircuit(1)", "I4", [](auto& f) { f.GetCircuit(1); }},
        {"DoCLabel(2,/l/J.EJF)", "I4,STR", [](auto& f) { f.DoCLabel(2, "/l/J.EJF"); }},
        {"AddMessage(80,Hi)", "STR,STR", [](auto& f) { f.AddMessage("80", "Hi"); }},
        {"AddSequence(TEST,N1)", "STR,STR", [](auto& f) { f.AddSequence("TEST", "N1"); }},
        {"AddMacro(M,BEEP,1)", "STR,STR,STR", [](auto& f) { f.AddMacro("M", "BEEP", "1"); }},
        {"AddParameter(12,5.5,4.5,3)", "R4,R4,R4,R4",
         [](auto& f) { f.AddParameter(12, 5.5f, 4.5f, 3); }},
        {"AddDeviceType(DIOM,A,K,Diode)", "STR,STR,STR,STR",
         [](auto& f) { f.AddDeviceType("DIOM", "A", "K", "Diode"); }},
        {"AddSeqInstruction(TEST,2,0,9,FULL)", "STR,I4,I4,I4,STR",
         [](auto& f) { f.AddSeqInstruction("TEST", 2, 0, 9, "FULL"); }},
        {"AddCode(BEEP,1)", "STR,STR", [](auto& f) { f.AddCode("BEEP", "1"); }},
        {"AddAssignment(12,45,J1,1)", "I4,I4,STR,STR",
         [](auto& f) { f.AddAssignment(12, 45, "J1", "1"); }},
        {"AddBlock(J1,2,3,-1,-1,A1)", "STR,I4,I4,I4,I4,STR",
         [](auto& f) { f.AddBlock("J1", 2, 3, -1, -1, "A1"); }},
        {"AddSwitch(J1,1,2,3)", "STR,STR,STR,I2", [](auto& f) { f.AddSwitch("J1", "1", "2", 3); }},
        {"AddGroup(G1,J1,1,RED,)", "STR,STR,STR,STR,STR",
         [](auto& f) { f.AddGroup("G1", "J1", "1", "RED", ""); }},
        {"AddCircuit(W1,RED,,0)", "STR,STR,STR,I4",
         [](auto& f) { f.AddCircuit("W1", "RED", "", 0); }},
        {"AddEndpoint(J1,1,W1)", "STR,STR,STR", [](auto& f) { f.AddEndpoint("J1", "1", "W1"); }},
        {"AddSplice(4,W1)", "I4,STR", [](auto& f) { f.AddSplice(4, "W1"); }},
        {"AddDevice(DIOM,1,W1,W2,2)", "STR,I4,STR,STR,I4",
         [](auto& f) { f.AddDevice("DIOM", 1, "W1", "W2", 2); }},
        {"AddReversible(1,J1,1,J2,1)", "I4,STR,STR,STR,STR",
         [](auto& f) { f.AddReversible(1, "J1", "1", "J2", "1"); }},
    };
    for (const CallCase& k : cases) {
        SCOPED_TRACE(k.entry);
        Script().Clear();
        k.call(c);
        ASSERT_EQ(Script().log.size(), 1u);
        EXPECT_EQ(Script().log[0], k.entry);
        EXPECT_EQ(Script().types[0], k.types);
    }
}

TEST_F(CompilerFacadeTest, ReadsAnswerTheControlsValues) {
    c.SetProgramName(QStringLiteral("Prüf µ"));
    c.SetProgramPath(QStringLiteral("/Prüfung Жгут/線束"));
    c.SetSequentialBuild(true);
    Script().totalWarnings = 3;
    Script().totalErrors = 2;
    Script().doCompileResult = 7;
    Script().circuits = {"W2", "W1"};
    EXPECT_EQ(c.ProgramName(), QStringLiteral("Prüf µ"));
    EXPECT_EQ(c.ProgramPath(), QStringLiteral("/Prüfung Жгут/線束"));
    EXPECT_TRUE(c.SequentialBuild());
    EXPECT_EQ(c.TotalWarnings(), 3);
    EXPECT_EQ(c.TotalErrors(), 2);
    EXPECT_EQ(c.DoCompile(), 7);
    EXPECT_EQ(c.GetCircuit(0), QStringLiteral("W2"));
    EXPECT_EQ(c.GetCircuit(1), QStringLiteral("W1"));
    EXPECT_EQ(c.GetCircuit(1), QString());
}

TEST_F(CompilerFacadeTest, ARefusedCallNamesItsMember) {
    const std::vector<std::pair<const char*, std::function<void(CompilerFacade&)>>> cases = {
        {"AddBlock", [](auto& f) { f.AddBlock("J1", 1, 0, -1, -1, ""); }},
        {"DwellTime", [](auto& f) { f.SetDwellTime(1); }},
        {"TotalErrors", [](auto& f) { f.TotalErrors(); }},
    };
    for (const auto& [member, call] : cases) {
        SCOPED_TRACE(member);
        Script().Clear();
        Script().failing = {member};
        try {
            call(c);
            ADD_FAILURE() << "no failure";
        } catch (const CompileRunError& e) {
            EXPECT_TRUE(e.description.contains(QLatin1String(member)))
                << e.description.toStdString();
            // A catch-all that meets it logs what failed, not an unknown kind.
            EXPECT_EQ(CaughtExceptionText(), e.description);
        }
    }
}

}  // namespace
