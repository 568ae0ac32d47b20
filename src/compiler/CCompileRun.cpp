/*
 * Compiles the netlist at position 0 by running the phases in a fixed order. It restarts the label
 * counter and the solver state, then runs the checks and the device and net writers. It closes the
 * SQB and CLF lists with their END lines, then builds the header, optionally orders for sequential
 * build, lists the pins and, for the main compile only, writes the sequence. A phase that answers
 * -1 is reported as fatal, error or warning depending on the phase, and the run goes on either
 * way. The result depends only on the reporter's error total.
 */
#include "compiler/CCompileRun.h"

#include <cstdio>

#include "compiler/CCompileContext.h"
#include "compiler/CDevicePhases.h"
#include "compiler/CNetPhases.h"
#include "compiler/CNetSolver.h"
#include "compiler/CompilePhases.h"
#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

// The pin listing: every Pins record with its resolved state.
void ListPins(CCompileContext& ctx) {
    // Each field is right-aligned in 11 columns by "%*s", so the block, pin and circuit columns
    // line up whatever their lengths.
    for (const PinRecord& p : ctx.tables.Pins) {
        ctx.msg.ReportDebug(2,
                            StrFormat("%*s %*s %*s %1s", 11, p.block.c_str(), 11, p.pin.c_str(), 11,
                                      p.cirNum.c_str(), p.resolved ? "OK" : "*** Unresolved ***"));
    }
}

}  // namespace

int RunCompilePhases(CCompileContext& ctx) {
    CMessageReporter& msg = ctx.msg;
    CCompileState& state = ctx.state;

    // The counter restarts at 1 for each netlist, so the "@%d" labels in SQB and CLF are numbered
    // per netlist, not per run.
    state.LabelCounter = 1;
    CNetSolver::StartNetlist(ctx);  // marks and solver state start clean for every netlist
    msg.ReportStatus(2, "Compiler checks and initial setup");

    CNetPhases::CheckPinAssignments(ctx);

    // Only this phase is reported at the fatal level 5; this function does not stop itself, and
    // the phases below still run.
    if (CDevicePhases::WriteConnectorSwitches(ctx) == -1) {
        msg.ReportFatal(
            5, CMessageReporter::FormatResourceMessage(IDS_ERRORS_IN, IDS_CONNECTOR_SWITCHES));
    }
    if (CDevicePhases::WriteReversiblePairs(ctx) == -1) msg.ReportError(1, "Reversibles");

    // The marks are zeroed after the reversible pairs are written and before the component writer,
    // so the component and net writers start with no table index marked.
    state.ClearUsageMarks();

    if (CDevicePhases::WriteComponents(ctx) == -1) msg.ReportError(1, "Components Output");
    if (CNetPhases::WriteConnectorGroups(ctx) == -1) msg.ReportError(1, "Connector Output");
    if (CNetPhases::WriteSpliceNets(ctx) == -1) msg.ReportError(1, "Splices Output");
    if (CNetPhases::WriteDoubleChains(ctx) == -1) msg.ReportError(1, "Double Chains");
    if (CNetPhases::WriteSimpleNets(ctx) == -1) msg.ReportError(1, "Simple Nets");

    // The END lines go on after the last net writer and before the unconnected-pin, code-table and
    // fixture phases.
    state.SQB.push_back("0 @9999 END");
    state.CLF.push_back("@9999 END");

    if (CNetPhases::WriteUnconnectedPins(ctx) == -1) {
        msg.ReportWarning(
            1, CMessageReporter::FormatResourceMessage(IDS_ERRORS_IN, IDS_UNCONNECTED_PINS));
    }
    if (WriteCodeTable(ctx) == -1) msg.ReportError(1, "Code Table Output");
    if (CNetPhases::WriteFixtureOutput(ctx) == -1) {
        msg.ReportWarning(1, CMessageReporter::FormatResource(IDS_ERRORS_IN, "Fixture Output"));
    }

    BuildProgramHeader(ctx);

    if (ctx.props.SequentialBuild && RunSequentialBuild(ctx) == -1) {
        // Not a message: the phase reported its own errors. Standard error keeps the host's
        // standard output clean.
        std::fputs("****Errors occurred while ordering for sequential build\n", stderr);
    }

    ListPins(ctx);

    msg.ReportStatus(2, CMessageReporter::FormatResourceMessage(IDS_PROCESSING, IDS_BIMG));

    if (state.IsMainCompile == 1 && WriteSequenceOutput(ctx) == -1) {
        msg.ReportError(1, "Sequence Output");
    }

    // Warnings from the phases above go through ReportWarning, so only what TotalErrors counts
    // decides between 2 and 1.
    return msg.TotalErrors > 0 ? 2 : 1;
}

}  // namespace wvcomp
