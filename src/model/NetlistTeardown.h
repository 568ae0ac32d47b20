#pragma once

// Tears the open document's data down: copy buffer, customer lists, every netlist from the
// last to MAIN ("Destroying: " trace), libraries, references. Nothing when none is open.
void DestroyAllNetlists();
