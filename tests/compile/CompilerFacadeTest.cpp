// The compiler facade against the recording control: each typed call reaches the member of its
// dispatch id with its arguments in order and of the interface's types, and a refused call
// answers a failure that names the member and carries the status the control answered.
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

namespace {

// Each test gets a control created from the recording library named in a fresh registry. The
// Script log is cleared after creation, so entries made while creating do not count.
class CompilerFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RECORDER_LIBRARY takes the compiler library's place, so every call lands in the recorder
        // and is logged in Script().
        qputenv("WVCOMP_REGISTRY", WriteControlRegistry(QStringLiteral(RECORDER_LIBRARY)).toUtf8());
        const Expected<void> created = control.Create();
        ASSERT_TRUE(created) << created.Error().Message().toStdString();
        Script().Clear();
    }
    void TearDown() override {
        // The control is released before the registry variable is unset.
        control.Release();
        qunsetenv("WVCOMP_REGISTRY");
    }

    CompilerLibraries libraries{SystemPath(QStringLiteral(VORN_BIN_DIR))};
    // Members initialize in declaration order: libraries, then the control built on them, then the
    // facade wrapping the control. Reordering these would hand a constructor an unbuilt member.
    CompilerControl control{libraries};
    CompilerFacade c{control};
};

// One typed facade call, with the single log entry and the argument-type list the recorder must
// see for it.
struct CallCase {
    const char* entry;  // the member's log entry
    const char* types;  // its argument types
    // Runs the call and answers whether its result was Ok.
    std::function<bool(CompilerFacade&)> call;
};

TEST_F(CompilerFacadeTest, EachCallReachesItsMemberWithTypedArguments) {
    // Property sets log as Name=value and method calls as Name(args) joined by commas, with an
    // empty argument left empty, as in AddCircuit(W1,RED,,0). Types follow the interface, not the
    // C++ literal: AddParameter's integers 12 and 3 cross as R4 like its floats, and AddSwitch's 3
    // crosses as I2.
    const std::vector<CallCase> cases = {
        {"ProgramName=harness a", "STR",
         [](auto& f) { return f.SetProgramName("harness a").Ok(); }},
        {"ProgramPath=/jobs", "STR",
         [](auto& f) { return f.SetProgramPath(SystemPath(QStringLiteral("/jobs"))).Ok(); }},
        // A file's name and folder cross as the system's bytes for them, in any letters.
        {"ProgramName=Жгут ü 試験", "STR",
         [](auto& f) { return f.SetProgramName("Жгут ü 試験").Ok(); }},
        {"ProgramPath=/Prüfung/線束", "STR",
         [](auto& f) {
             return f.SetProgramPath(SystemPath(QStringLiteral("/Prüfung/線束"))).Ok();
         }},
        {"DoCLabel(1,/Метки/Ä.EJF)", "I4,STR",
         [](auto& f) { return f.DoCLabel(1, SystemPath(QStringLiteral("/Метки/Ä.EJF"))).Ok(); }},
        {"ProgramLabel=harness", "STR", [](auto& f) { return f.SetProgramLabel("harness").Ok(); }},
        {"EventsEnabled=True", "BOOL", [](auto& f) { return f.SetEventsEnabled(true).Ok(); }},
        {"EventsMask=236544", "I4", [](auto& f) { return f.SetEventsMask(236544).Ok(); }},
        {"DiagFile1Mask=-1", "I4", [](auto& f) { return f.SetDiagFile1Mask(-1).Ok(); }},
        {"DwellTime=0.5", "R4", [](auto& f) { return f.SetDwellTime(0.5f).Ok(); }},
        {"SwitchCommons=2", "I4", [](auto& f) { return f.SetSwitchCommons(2).Ok(); }},
        {"UnusedPins=False", "BOOL", [](auto& f) { return f.SetUnusedPins(false).Ok(); }},
        {"SequentialBuild=True", "BOOL", [](auto& f) { return f.SetSequentialBuild(true).Ok(); }},
        {"Reset()", "", [](auto& f) { return f.Reset().Ok(); }},
        {"ResetNetList()", "", [](auto& f) { return f.ResetNetList().Ok(); }},
        {"DoCompile()", "", [](auto& f) { return f.DoCompile().Ok(); }},
        {"DoCompileNetlist(NET1)", "STR", [](auto& f) { return f.DoCompileNetlist("NET1").Ok(); }},
        {"GetCircuit(1)", "I4", [](auto& f) { return f.GetCircuit(1).Ok(); }},
        {"DoCLabel(2,/l/J.EJF)", "I4,STR",
         [](auto& f) { return f.DoCLabel(2, SystemPath(QStringLiteral("/l/J.EJF"))).Ok(); }},
        {"AddMessage(80,Hi)", "STR,STR", [](auto& f) { return f.AddMessage("80", "Hi").Ok(); }},
        {"AddSequence(TEST,N1)", "STR,STR",
         [](auto& f) { return f.AddSequence("TEST", "N1").Ok(); }},
        {"AddMacro(M,BEEP,1)", "STR,STR,STR",
         [](auto& f) { return f.AddMacro("M", "BEEP", "1").Ok(); }},
        {"AddParameter(12,5.5,4.5,3)", "R4,R4,R4,R4",
         [](auto& f) { return f.AddParameter(12, 5.5f, 4.5f, 3).Ok(); }},
        {"AddDeviceType(DIOM,A,K,Diode)", "STR,STR,STR,STR",
         [](auto& f) { return f.AddDeviceType("DIOM", "A", "K", "Diode").Ok(); }},
        {"AddSeqInstruction(TEST,2,0,9,FULL)", "STR,I4,I4,I4,STR",
         [](auto& f) { return f.AddSeqInstruction("TEST", 2, 0, 9, "FULL").Ok(); }},
        {"AddCode(BEEP,1)", "STR,STR", [](auto& f) { return f.AddCode("BEEP", "1").Ok(); }},
        {"AddAssignment(12,45,J1,1)", "I4,I4,STR,STR",
         [](auto& f) { return f.AddAssignment(12, 45, "J1", "1").Ok(); }},
        {"AddBlock(J1,2,3,-1,-1,A1)", "STR,I4,I4,I4,I4,STR",
         [](auto& f) { return f.AddBlock("J1", 2, 3, -1, -1, "A1").Ok(); }},
        {"AddSwitch(J1,1,2,3)", "STR,STR,STR,I2",
         [](auto& f) { return f.AddSwitch("J1", "1", "2", 3).Ok(); }},
        {"AddGroup(G1,J1,1,RED,)", "STR,STR,STR,STR,STR",
         [](auto& f) { return f.AddGroup("G1", "J1", "1", "RED", "").Ok(); }},
        {"AddCircuit(W1,RED,,0)", "STR,STR,STR,I4",
         [](auto& f) { return f.AddCircuit("W1", "RED", "", 0).Ok(); }},
        {"AddEndpoint(J1,1,W1)", "STR,STR,STR",
         [](auto& f) { return f.AddEndpoint("J1", "1", "W1").Ok(); }},
        {"AddSplice(4,W1)", "I4,STR", [](auto& f) { return f.AddSplice(4, "W1").Ok(); }},
        {"AddDevice(DIOM,1,W1,W2,2)", "STR,I4,STR,STR,I4",
         [](auto& f) { return f.AddDevice("DIOM", 1, "W1", "W2", 2).Ok(); }},
        {"AddReversible(1,J1,1,J2,1)", "I4,STR,STR,STR,STR",
         [](auto& f) { return f.AddReversible(1, "J1", "1", "J2", "1").Ok(); }},
    };
    // The log is cleared before each case so the one expected entry is this call's alone. A failed
    // size check ends the whole test, skipping later cases, before an empty log is indexed.
    for (const CallCase& k : cases) {
        SCOPED_TRACE(k.entry);
        Script().Clear();
        EXPECT_TRUE(k.call(c));
        ASSERT_EQ(Script().log.size(), 1u);
        EXPECT_EQ(Script().log[0], k.entry);
        EXPECT_EQ(Script().types[0], k.types);
    }
}

// Names and paths set through the facade read back unchanged. The Script fields set below become
// what the recorder answers for counts, DoCompile and circuits.
TEST_F(CompilerFacadeTest, ReadsAnswerTheControlsValues) {
    ASSERT_TRUE(c.SetProgramName(QStringLiteral("Prüf µ")));
    ASSERT_TRUE(c.SetProgramPath(SystemPath(QStringLiteral("/Prüfung Жгут/線束"))));
    ASSERT_TRUE(c.SetSequentialBuild(true));
    Script().totalWarnings = 3;
    Script().totalErrors = 2;
    Script().doCompileResult = 7;
    Script().circuits = {"W2", "W1"};
    EXPECT_EQ(c.ProgramName().ValueOr({}), QStringLiteral("Prüf µ"));
    EXPECT_EQ(c.ProgramPath().ValueOr({}).Text(), QStringLiteral("/Prüfung Жгут/線束"));
    EXPECT_TRUE(c.SequentialBuild().ValueOr(false));
    EXPECT_EQ(c.TotalWarnings().ValueOr(-1), 3);
    EXPECT_EQ(c.TotalErrors().ValueOr(-1), 2);
    EXPECT_EQ(c.DoCompile().ValueOr(-1), 7);
    // Circuits are answered by index in list order: index 0 gives W2 and index 1 gives W1.
    EXPECT_EQ(c.GetCircuit(0).ValueOr({}), QStringLiteral("W2"));
    EXPECT_EQ(c.GetCircuit(1).ValueOr({}), QStringLiteral("W1"));
    // Reading index 1 again still succeeds but answers empty text, so an empty circuit is a value
    // rather than a failure.
    const Expected<QString> last = c.GetCircuit(1);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, QString());
}

// A call's failure; none (a failure of no kind, no words) when it went through.
template <class T>
Failure FailureOf(const Expected<T>& answer) {
    // A default Failure when the answer holds a value, otherwise the answer's error.
    return answer ? Failure() : answer.Error();
}

TEST_F(CompilerFacadeTest, ARefusedCallNamesItsMember) {
    const std::vector<std::pair<const char*, std::function<Failure(CompilerFacade&)>>> cases = {
        {"AddBlock", [](auto& f) { return FailureOf(f.AddBlock("J1", 1, 0, -1, -1, "")); }},
        {"DwellTime", [](auto& f) { return FailureOf(f.SetDwellTime(1)); }},
        {"TotalErrors", [](auto& f) { return FailureOf(f.TotalErrors()); }},
    };
    for (const auto& [member, call] : cases) {
        SCOPED_TRACE(member);
        Script().Clear();
        // failing names the one member the recorder refuses. The cases cover a method, a property
        // set and a property read.
        Script().failing = {member};
        const Failure failure = call(c);
        EXPECT_TRUE(failure.Message().contains(QLatin1String(member)))
            << failure.Message().toStdString();
        // The control's own status travels as a value, the one its words show.
        EXPECT_NE(failure.Code(), 0);
        // The code is written as 0x followed by eight lowercase hex digits, zero-padded; for
        // example, a code of 255 shows as 0x000000ff.
        EXPECT_TRUE(failure.Message().contains(
            QStringLiteral("0x%1").arg(quint32(failure.Code()), 8, 16, QLatin1Char('0'))));
    }
}

}  // namespace
