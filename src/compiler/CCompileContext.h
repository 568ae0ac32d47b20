#pragma once

// What a compile phase works with: the tables, the report routine, the compile state of the
// control, the state its phases keep and the control's properties.

#include <cstdint>
#include <functional>
#include <string>

#include "compiler/CCompileState.h"
#include "compiler/CCompileTables.h"
#include "compiler/CControlProperties.h"
#include "compiler/CMessageReporter.h"
#include "compiler/CPhaseState.h"

namespace wvcomp {

struct CCompileContext {
    CCompileTables& tables;
    CMessageReporter& msg;
    CCompileState& state;
    CPhaseState& phases;
    CControlProperties& props;
    // Fires the control's CLabelMessage event (label conversion).
    std::function<void(int32_t number, const std::string& message)> fireCLabelMessage;

    // A counted error: ERROR level 2 with `text`, plus one on the solver error count. True when
    // the count now exceeds MaxErrors (the phase then ends with -1).
    bool CountedError(const std::string& text) {
        msg.ReportError(2, text);
        ++phases.solverErrorCount;
        return phases.solverErrorCount > props.MaxErrors;
    }

    // The step list of the netlist being compiled.
    StepList& CurrentStepList() { return state.CurrentStepList(); }

    // Takes the next "@%d" label number.
    int32_t NextLabel() { return state.LabelCounter++; }
};

}  // namespace wvcomp
