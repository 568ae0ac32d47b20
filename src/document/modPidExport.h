#pragma once

#include <QString>

class Document;
class FileAccess;
class MessageReport;

// The PID export: writes the document as a PID text file (layout: modPidFormat.h) in the
// export order: the header, MAIN's shared tables and the document parameters, MAIN's netlist
// block, one block per netlist of MAIN's netlist directory, then "[end]".
//
// True when the whole file was written; false after the message "Failure writing PID file at "
// and the step that failed (critical icon, title "Abort Operation"), told into `report`. The file
// is replaced only when the whole export succeeded: a failed export leaves the file as it was. The
// document is only read; the file is read and written where `access` allows it.
bool WritePidFile(Document& document, const FileAccess& access, const QString& path,
                  MessageReport& report);
