#pragma once

// A control with its tables filled through the Add* calls, compiled netlist by netlist, with
// the step lines, SQB and CLF lines and the StatusMessage lines it produced.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "compiler/CWVCompCtrl.h"
#include "compiler/CompileText.h"

namespace solvertest {

using Lines = std::vector<std::string>;

struct Net : wvtest::LoggedControl {
    std::set<std::string> wires;

    Net() { ctrl.Props().SwitchCommons = 0; }

    wvcomp::CCompileTables& T() { return ctrl.Tables(); }
    wvcomp::CCompileState& S() { return ctrl.State(); }

    // Test point "b-ppp" for connector/pin.
    void Fix(int point, const std::string& block, const std::string& pin) {
        T().AddAssignment(point / 128, point % 128, block, pin);
    }
    // A pin row; its circuit goes into the Wires table (red) on first use, as a host sends it.
    void Pin(const std::string& block, const std::string& pin, const std::string& cir) {
        T().AddEndpoint(block, pin, cir);
        if (cir != "*UNC*" && wires.insert(cir).second) T().AddCircuit(cir, "RED", "", 0);
    }
    // A pin with its own fixture row.
    void FixedPin(int point, const std::string& block, const std::string& pin,
                  const std::string& cir) {
        Pin(block, pin, cir);
        Fix(point, block, pin);
    }

    // Empties the netlist tables for the next netlist of the run.
    void NewNetlist() {
        ctrl.ResetNetList();
        wires.clear();
    }

    // Compiles the tables as an extra netlist (every phase but the sequence output).
    void Compile(const std::string& name = "N1") {
        events.clear();
        ctrl.DoCompileNetlist(name);
    }

    const Lines& Steps() { return S().Netlists.front().steps; }
    Lines Sqb() { return S().SQB; }
    Lines Clf() { return S().CLF; }

    // Event lines of one kind, without the "KIND - " prefix.
    Lines Of(const std::string& kind) const {
        Lines out;
        const std::string prefix = kind + " - ";
        for (const std::string& e : events) {
            if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e.substr(prefix.size()));
        }
        return out;
    }
    Lines Warnings() const { return Of("WARNING"); }
    Lines Errors() const { return Of("ERROR"); }
    bool Has(const std::string& line) const {
        for (const std::string& e : events) {
            if (e == line) return true;
        }
        return false;
    }

    // Steps of the given keywords only.
    Lines StepsOf(const Lines& keywords) {
        Lines out;
        for (const std::string& s : Steps()) {
            for (const std::string& k : keywords) {
                if (s.compare(0, k.size() + 1, k + " ") == 0 || s == k) out.push_back(s);
            }
        }
        return out;
    }
};

// Runs the program checker on a program file: true when it accepts it.
inline bool BinCheckAccepts(const std::string& path) { return wvtest::BinCheck(path).status == 0; }

}  // namespace solvertest
