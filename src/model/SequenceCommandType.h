#pragma once

#include <cstdint>

// The command types of MAIN's sequence instruction list (its Type2 column, as
// CSystemSequenceTable::GetCommandType answers it): what a sequence step's Parameter holds.
namespace SequenceCommandType {
constexpr int16_t kUnknown = -1;          // a command the list lacks
constexpr int16_t kNoParameter = 0;       // nothing
constexpr int16_t kNumber = 1;            // a number from the command's low to its high value
constexpr int16_t kNetlist = 2;           // a netlist name, which the compile checks
constexpr int16_t kStep = 3;              // the step to branch to
constexpr int16_t kMessage = 4;           // a message number
constexpr int16_t kNetlistUnchecked = 5;  // a netlist name, which the compile does not check
constexpr int16_t kMacro = 6;             // a macro name
constexpr int16_t kMacroWithText = 7;     // a macro name and a free text
}  // namespace SequenceCommandType
