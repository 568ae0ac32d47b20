#pragma once

// The compiles at the 16-bit limits, shared by the stress tests (do they finish or refuse
// cleanly) and their benchmark (how long they take). No test framework in here.

#include <string>

#include "compiler/CWVCompCtrl.h"

namespace wvlimits {

inline std::string Text(const char* prefix, int number) { return prefix + std::to_string(number); }

// Cavity k of connectors of 32 pins; test points repeat every 2048 cavities.
inline std::string Block(int k) { return Text("J", k / 32 + 1); }
inline std::string Pin(int k) { return std::to_string(k % 32 + 1); }

// A control ready for MAIN's tables that writes only its program, into `folder`.
inline void Prepare(wvcomp::CWVCompCtrl& ctrl, const std::string& folder) {
    ctrl.Props().ProgramPath = folder;
    ctrl.Props().ProgramName = "limits";
    ctrl.Messages().DiagFile1Enabled = false;
    ctrl.Messages().DiagFile2Enabled = false;
    ctrl.Messages().EventsMask = 0x39CE0;
    ctrl.Reset();
    ctrl.Props().SwitchCommons = 0;
    ctrl.Tables().AddSeqInstruction("TEST", 2, 0, 0, "FULL TEST");
    ctrl.Tables().AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
    ctrl.Tables().AddSequence("TEST", "MAIN");
    ctrl.Tables().AddSequence("END", "");
    ctrl.ResetNetList();
}

inline void Cavities(wvcomp::CWVCompCtrl& ctrl, int count) {
    for (int k = 0; k < count; ++k) {
        ctrl.Tables().AddAssignment((k % 2048) / 128, k % 128, Block(k), Pin(k));
    }
}

// One chain through `count` cavities: cavity k holds wire k - 1 and wire k.
inline void DaisyChain(wvcomp::CWVCompCtrl& ctrl, int count) {
    Cavities(ctrl, count);
    for (int k = 0; k + 1 < count; ++k) {
        const std::string wire = Text("C", k);
        ctrl.Tables().AddEndpoint(Block(k), Pin(k), wire);
        ctrl.Tables().AddEndpoint(Block(k + 1), Pin(k + 1), wire);
        ctrl.Tables().AddCircuit(wire, "", "", 0);
    }
}

}  // namespace wvlimits
