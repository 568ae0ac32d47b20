#pragma once

#include "platform/Expected.h"
#include "platform/SystemPath.h"

class Document;
class FileAccess;
class MessageReport;

// The PID export: writes the document as a PID text file (layout: modPidFormat.h) in the
// export order: the header, MAIN's shared tables and the document parameters, MAIN's netlist
// block, one block per netlist of MAIN's netlist directory, then "[end]".
//
// A success when the whole file was written; else the failure "Failure writing PID file at " and
// the step that failed, for the caller to show (critical, title "Abort Operation") after what
// `report` was told of earlier exports cut short. The file is replaced only when the whole export
// succeeded: a failed export leaves the file as it was. The document is only read; the file is read
// and written where `access` allows it.
Expected<void> WritePidFile(Document& document, const FileAccess& access, const SystemPath& path,
                            MessageReport& report);
