#pragma once

#include <QString>

#include "platform/SystemPath.h"

class OldArchiveImport;

// Appends the manual netlist file at `path` to the code table of the netlist "MANUAL NETLISTS"
// (made when the document has none) as the block `blockName`: one row per line, the command
// and up to four parameters, sequence 10, 20, ... A file that cannot be read adds nothing.
void ImportManualNetlist(OldArchiveImport& import, const SystemPath& path,
                         const QString& blockName);
