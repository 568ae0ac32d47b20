/*
 * Implements the control's methods around one set of compile state: properties, messages, tables,
 * run state and phase state are members, and ctx_ binds them for the phases, the program writer
 * and the label job. Reset clears the state and starts diagnostics, and LoadOptions copies the
 * properties into the run options. DoCompile runs the phases, writes the program on success and
 * releases the run, while DoCompileNetlist only runs the phases for one netlist. RunScope counts
 * each run so Running() can refuse table changes made from event handlers.
 */
#include "compiler/CWVCompCtrl.h"

#include "compiler/CCompileRun.h"
#include "compiler/CProgramWriter.h"
#include "compiler/CompilePhases.h"
#include "compiler/CompileText.h"

namespace wvcomp {

// Members are built in declaration order, so msg_ exists before tables_ takes it and ctx_ comes
// after everything it refers to.
CWVCompCtrl::CWVCompCtrl() : tables_(msg_), ctx_{tables_, msg_, state_, phases_, props_, nullptr} {
    ctx_.fireCLabelMessage = [this](int32_t number, const std::string& message) {
        if (onLabel_) {
            // The handler is copied before the call, so a handler that replaces onLabel_ does not
            // destroy the function while it runs.
            LabelHandler handler = onLabel_;
            handler(number, message);
        }
    };
    InitCompileState();
}

CWVCompCtrl::~CWVCompCtrl() {
    // Nobody listens to a control that goes: the host is letting go of it.
    msg_.SetEventHandler(nullptr);
    msg_.EndDiagnostics();
    tables_.ResetAll();
    state_.ReleaseRun();
}

class CWVCompCtrl::RunScope {
public:
    // A count rather than a flag lets CompileTest run DoCompile inside its own scope; the
    // destructor undoes the count on any exit, exceptions included.
    explicit RunScope(int& running) : running_(running) { ++running_; }
    ~RunScope() { --running_; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    int& running_;
};

void CWVCompCtrl::SetStatusHandler(CMessageReporter::EventHandler handler) {
    msg_.SetEventHandler(std::move(handler));
}

void CWVCompCtrl::InitCompileState() {
    state_.IsMainCompile = 1;
    msg_.TotalWarnings = 0;
    msg_.TotalErrors = 0;
    phases_.ResetForRun();
    // The file names come from the properties as they stand now; a Reset after the host sets
    // ProgramPath and ProgramName picks up the new names.
    msg_.DiagFile1Name = JoinPath(props_.ProgramPath, props_.ProgramName + ".dgn");
    msg_.DiagFile2Name = JoinPath(props_.ProgramPath, "Bimg.dgn");
    msg_.DiagFile2Mask = CMessageReporter::kDefaultDiagFile2Mask;
    props_.SequentialBuild = false;
    state_.ClearUsageMarks();
    tables_.ResetAll();
    // A run starts from nothing: what an earlier run left never reaches this one's program.
    state_.ReleaseRun();
    state_.ResetNetlistLists();
    state_.LabelCounter = 1;
}

void CWVCompCtrl::Reset() {
    InitCompileState();
    msg_.StartDiagnostics();
}

void CWVCompCtrl::LoadOptions() {
    // The name is the file system's; the label goes to the analyzer in its code page.
    if (props_.ProgramLabel.empty()) props_.ProgramLabel = NameToCodePage(props_.ProgramName);
    state_.Options.SwitchCommons = props_.SwitchCommons;
    state_.Options.AssignmentPoints = props_.AssignmentPoints;
    state_.Options.UnusedPins = props_.UnusedPins;
    state_.Options.DwellTime = props_.DwellTime;
}

void CWVCompCtrl::ResetNetList() {
    tables_.ResetNetlistTables();
    state_.ResetNetlistLists();
}

int32_t CWVCompCtrl::DoCompileNetlist(std::string_view netName) {
    RunScope run(running_);
    LoadOptions();
    // The name is upper-cased; this compile returns 0 whatever the phases return and neither ends
    // diagnostics nor releases the tables.
    state_.InsertNetlist(ToUpper(netName));
    state_.IsMainCompile = 0;
    RunCompilePhases();
    return 0;
}

int32_t CWVCompCtrl::DoCompile() {
    RunScope run(running_);
    LoadOptions();
    state_.InsertNetlist("MAIN");
    state_.IsMainCompile = 1;
    int r = RunCompilePhases();
    // The program is written only after a phase run that returned 1; diagnostics end and the run
    // is released either way.
    if (r == 1) r = CProgramWriter(ctx_).WriteBinaryProgram();
    msg_.EndDiagnostics();
    ReleaseAfterCompile();
    return r;
}

int CWVCompCtrl::RunCompilePhases() {
    // Reset opens the diagnostic files before the host listens to the control's events.
    msg_.ReportRefusedFiles();
    // The qualified name reaches the free phase driver rather than this member.
    return wvcomp::RunCompilePhases(ctx_);
}

void CWVCompCtrl::ReleaseAfterCompile() {
    tables_.ResetRunTables();
    state_.ReleaseRun();
    if (props_.SequentialBuild) {
        // The Wires table stays readable through GetCircuit.
        tables_.Connectors.Clear();
        tables_.Switches.Clear();
        tables_.Fixture.Clear();
        tables_.Codes.Clear();
        tables_.Devices.Clear();
        tables_.Pins.Clear();
        tables_.Splices.Clear();
        tables_.Groups.Clear();
        tables_.Reversibles.Clear();
    } else {
        tables_.ResetNetlistTables();
    }
}

std::string CWVCompCtrl::GetCircuit(int32_t position) {
    // Position 0 rewinds and any other value reads on; with three wires, positions 0, 1, 1, 1
    // return wires 0, 1 and 2 and then an empty string.
    if (position == 0) tables_.WireCursor = 0;
    if (tables_.WireCursor >= 0 && tables_.WireCursor < tables_.Wires.Count()) {
        return tables_.Wires[tables_.WireCursor++].cirNum;
    }
    return "";
}

int32_t CWVCompCtrl::DoCLabel(int32_t number, std::string_view ejfFile) {
    RunScope run(running_);
    return ConvertLabelJob(ctx_, number, std::string(ejfFile));
}

void CWVCompCtrl::AboutBox() {
    // Without a message-box handler nothing is shown.
    if (!onMessageBox_) return;
    onMessageBox_("VORN Compiler Control, Version 1.1\nCopyright (C) Quarvel",
                  "About VORN Compiler Control", 0x40u);
}

void CWVCompCtrl::CompileTest() {
    RunScope run(running_);
    // Reset comes first, so the sample starts from empty tables.
    Reset();
    CCompileTables& t = tables_;
    t.AddDeviceType("DIO", "", "ANODE", "CATHODE");
    t.AddDeviceType("RES", "", "SIDE 1", "SIDE 2");
    t.AddDeviceType("CAP", "", "SIDE 1", "SIDE 2");
    t.AddDeviceType("LED", "", "ANODE", "CATHODE");
    t.AddSequence("TEST", "0");
    t.AddSequence("TEST", "0");
    t.AddSequence("GOTO", "1");
    t.AddSequence("END", "");
    t.AddSeqInstruction("TEST", 0, 0, 0, "FULL TEST");
    t.AddSeqInstruction("GOTO", 3, 1, 1024, "GO TO SEQUENCE");
    t.AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
    // Connectors without pins: the sample needs no fixture.
    t.AddBlock("J1", 0, 0, 0, 0, "");
    t.AddBlock("J2", 0, 0, 0, 0, "");
    for (int i = 0; i < 16; ++i) t.AddParameter(5.0f, 2.0f, 2.0f, 2.0f);
    DoCompile();
    // The box appears once DoCompile returns, whatever it returned.
    if (onMessageBox_) onMessageBox_("DONE", "", 0);
}

}  // namespace wvcomp
