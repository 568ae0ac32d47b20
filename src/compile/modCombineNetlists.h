#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "platform/Expected.h"

class CompileSource;
class NetlistCollection;

// The merge of the test compile: a sequence command whose netlist parameter names "MACRO<n>"
// (n from 1 to 25) stands for the selected netlists of macro n; macro 1 is MAIN itself, so the
// netlists of macro 1 are appended to MAIN's Group, Wire, Reversible pair, Pin, Component and
// Splice tables and the parameter becomes "MAIN". Reads the test compile's OrderedNetlistInfos;
// writes only the test compile's own copies of MAIN's tables (CompileSource::Prepared).

// The macro parameters remembered by one check (index 0 first; an empty text ends the list).
using MacroParameterList = std::array<QString, 26>;

// CheckMacroParameters, then, when it passed, CombineMacroList. Answers the check's result.
Expected<void> CombineMacroNetlists(CompileSource& source);
// Validates the macro parameters of MAIN's sequence (the failure, in the words of its box, at the
// first number outside 1..25, or no whole number), writes "MAIN" over those of macro 1 and
// remembers the first macro parameter.
Expected<void> CheckMacroParameters(CompileSource& source, MacroParameterList& remembered);
void CombineMacroList(CompileSource& source, const MacroParameterList& remembered);
// For macro 1: appends to the copies of MAIN's Group, Wire, Reversible pair, Pin, Component and
// Splice tables, in this order, the rows of the same table of every selected netlist of the
// macro other than MAIN, in assembly order, each with every column (CTable::AddRow); a pin
// that no wire reaches is left out. Any other number does nothing.
void CombineMacroTables(CompileSource& source, int16_t macroNumber);

// A netlist named exactly "MANUAL NETLISTS" is in `netlists` (the compile's DocumentNetlists).
bool HasManualNetlists(const NetlistCollection& netlists);
// The name is, exactly, a code-block name (column 0) of the Code table of the netlist that
// `netlists` keep as "MANUAL NETLISTS".
bool IsManualCodeBlock(const QString& name, const NetlistCollection& netlists);
