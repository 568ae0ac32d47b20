#pragma once

// The text lists the compile phases fill and the program writer encodes: the per-netlist step
// lists (NTO<i>), and the lists SEQ, EXT, EXO, SQB and CLF.

#include <string>
#include <vector>

namespace wvcomp {

// An ordered list of 8-bit text lines.
using TextList = std::vector<std::string>;

// The step lines of one compiled netlist.
using StepList = TextList;

// One entry of the netlist list: the netlist's name (dumped as LST) and its step list.
struct NetlistSteps {
    std::string name;
    StepList steps;
};

}  // namespace wvcomp
