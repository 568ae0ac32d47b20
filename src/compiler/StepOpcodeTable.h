#pragma once

// The step opcode table (26 rows) and the sequence instruction table (193 rows) the program
// writer encodes step and sequence lines with.

#include <cstdint>
#include <string_view>

namespace wvcomp {

struct StepOpcode {
    const char* keyword;
    uint16_t opcode;
    int operands;
    int kind;  // 0 points, 1 RES (two or, with a fourth value, the next row), 2 devices
};

struct SequenceKeyword {
    const char* keyword;  // at most 15 characters
    uint8_t operation;    // 6 bits
    uint16_t subOperation;
    int takesValue;
    const char* description;  // at most 31 characters
};

// The rows in table order (without the closing empty row).
const StepOpcode* StepOpcodes(int* count);
const SequenceKeyword* SequenceKeywords(int* count);

// Index of the row whose keyword equals `keyword` ignoring case, or -1.
int FindStepOpcode(std::string_view keyword);
int FindSequenceKeyword(std::string_view keyword);

}  // namespace wvcomp
