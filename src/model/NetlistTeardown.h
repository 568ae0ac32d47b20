#pragma once

class Document;

// Tears the document's data down: copy buffer, customer lists, every netlist from the last to
// MAIN ("Destroying: " trace), libraries, references.
void DestroyAllNetlists(Document& document);
