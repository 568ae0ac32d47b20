#pragma once

#include <cstdint>
#include <vector>

#include "compile/CompileSource.h"
#include "model/modCustomerData.h"
#include "platform/Collection.h"
#include "platform/Expected.h"
#include "platform/Variant.h"

class MessageReport;

// The preparation of the customer edition's test compile: the netlists of the feature codes
// taken in assembly order, the netlists of macro 1 merged into MAIN, the macro blocks of MAIN's
// sequence written out per netlist. The prepared MAIN and the chosen netlists are a value of
// the test compile (CompileSource): the document is only read, and only the compile marks it.

// What a test compile leaves its caller. Whatever way it ends, the compiled program and its date
// stay, with the document marked modified as any compile leaves it.
struct TestCompileOutcome {
    // What the customer data check found missing, for the caller to open the window that edits
    // it (None when the check passed).
    MissingCustomerData missing = MissingCustomerData::None;
    // The netlist names it was handed and those its new sequence named: the next test compile
    // takes them too.
    Collection<QString> netlistNames;
};
// The test compile of `document` up to its compile, each stage reported to `stages`, which the
// source it answers keeps: the customer data check, the preparation and the choice of netlists.
// Fills `outcome`; answers the source to compile, or the failure that stopped the check or the
// preparation (Stopped when what there is to say is told already; else the words of a critical
// box, for the caller to tell). Its other messages go into `report`, and those of a stage that
// ends before the next to `stages` (ITestCompileStages::Tell); the caller shows what is left.
// The window that runs the compile is the caller's (RunTestCompile).
Expected<CompileSource> PrepareTestCompileRun(Document& document, Collection<QString> netlistNames,
                                              ITestCompileStages& stages,
                                              TestCompileOutcome& outcome, MessageReport& report);

// The test compile's customer data check: None when it may go on. Otherwise tells what is
// missing into `report` (exclamation boxes under the program's title) and answers the list to
// complete; it opens no window.
MissingCustomerData CheckCustomerData(Document& document, MessageReport& report);
// The stages, each reported to the source's stages: "Getting Netlists", "Creating Combined
// Netlists", "Looking for Macros", "Creating New Sequence Table". A success when the compile may
// start; Stopped when the feature codes name no netlist, the expansion's failure when the macro
// blocks cannot be expanded. What it writes goes into the source's copies of MAIN's tables. What
// it tells on the way (a refused macro number, a refused station message) goes into `report`.
Expected<void> PrepareTestCompile(CompileSource& source, MessageReport& report);

// The names the document's feature codes list after their code, each once, in order of first
// appearance.
Collection<QString> FeatureCodeNetlistNames(Document& document);
// Fills the test compile's OrderedNetlistInfos (CompileSource) with copies of the netlist
// infos of FeatureCodeNetlistNames, in assembly order. A name without a place in the assembly
// order or without netlist info is left out. False when the feature codes name no netlist.
bool SelectFeatureCodeNetlists(CompileSource& source);
// Shows "Looking for Macros"; true when a command of MAIN's sequence as the source reads it,
// trimmed and upper-cased, is "MBEGIN" or "MEND".
bool HasMacroBlocks(const CompileSource& source);

// Sorts values[lo..hi] ascending (Shell's sort, gaps 1, 4, 13, 40, ... from 14 elements on).
void ShellSortVariants(std::vector<Variant>& values, int32_t lo, int32_t hi);
