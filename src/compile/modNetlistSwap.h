#pragma once

// The test compile's netlist collection swap. The compile window calls RestoreNetlists at
// every end of its run; the test compile command calls SelectTestCompileNetlists before it.

// Moves every netlist into the test compile's SavedNetlists (TestCompileScratch, keyed by name)
// and leaves in Netlists, without keys, MAIN, "MANUAL NETLISTS" and the netlists named in its
// NetlistNames, in document order.
void SelectTestCompileNetlists();
// Puts the saved netlists back into Netlists, in order and keyed by name, and empties
// SavedNetlists. Nothing when nothing is saved.
void RestoreNetlists();
