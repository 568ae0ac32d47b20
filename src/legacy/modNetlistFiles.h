#pragma once

#include <QString>

#include "platform/SystemPath.h"

class OldArchiveImport;

// Reads the netlist members named `title` (without extension) in `folder` into the current
// netlist: the converter turns the .wep into the .bft; then connectors (.bft),
// switch rows (generated, then .dlb), groups (.bar), fixture connections (.asn), wires (.cir),
// splices (.spl), pins (.end), components (.dev) and reversible pairs (.rev). A member that is
// missing adds nothing; each table a member reaches is rewritten from row 1.
void ImportNetlistFiles(OldArchiveImport& import, const SystemPath& folder, const QString& title);
