#pragma once

#include <cstdint>

// The fifteen kinds of table a netlist holds. The value is the kind's TableIndex, the number the
// document files, the editors and the reports know a table by; what else makes a kind is its
// TableDescription.
enum class TableKind : int16_t {
    Groups = 1,
    Fixture = 2,
    Connectors = 3,
    Colors = 4,
    Wires = 5,
    Pins = 6,
    Splices = 7,
    Components = 8,
    Messages = 9,
    TestParameters = 10,
    Sequence = 11,
    Switches = 12,
    SequenceList = 13,
    Reversible = 14,
    Code = 15,
};
