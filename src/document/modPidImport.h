#pragma once

#include <QString>
#include <QStringList>

#include "platform/Expected.h"
#include "platform/SystemPath.h"

class Document;
class QDateTime;
class FileAccess;
class IImportDecisions;
class MessageReport;
struct SupportFiles;

// The PID import: reads a PID text file (layout: modPidFormat.h) into the document handed over
// (the open one, or one made for the import). Every section fills the table it names, replacing its
// rows; tables and netlists the file does not mention keep their contents. A "[netlist]" block
// fills the netlist it names: a new name becomes a new netlist (and tab), the name of an
// existing netlist selects that netlist. At the end a line dated `importedAt` (the caller's clock)
// is added to the "Notes" parameter and MAIN is selected. The option restrictions (the "...Allowed"
// parameters) are taken from the file only in `privilegeMode`; otherwise they stay, and
// `keptRestrictions` receives the names of those the file gave other values.
//
// True when the whole file was read; false after one of the messages "Failure reading PID file
// at " + the header line being read, "No section header found in file", an invalid netlist
// name, or the instruction list's own message. The import shows no box: its messages go to
// `decisions` (Tell), in order. What the import cannot decide itself the caller decides
// (`decisions`): whether to go on past an unrecognised section (stopping gives false
// without a message) and, before anything changes, whether to import the complete rows of a file
// that stops inside a line (refusing gives false without a message). After a failure the
// document is as it was before the import (tables, netlists and tabs, parameters, the modified
// mark and ChangedSinceCompile); a document the import made goes again. The support files it
// loads keep their problems in `support`.
bool ReadPidFile(Document& into, const FileAccess& access, SupportFiles& support,
                 const SystemPath& path, const QDateTime& importedAt, IImportDecisions& decisions,
                 bool privilegeMode, QStringList* keptRestrictions = nullptr);

// True when a netlist of the document is named `name`, compared upper-cased (not trimmed).
bool NetlistNameExists(const Document& document, const QString& name);

// The support lists a document needs: the instruction list, then the component and macro
// libraries when they are empty, their messages told into `report`. False after the instruction
// list's own message; a library that cannot be loaded is the import's failure (PidReadFailure),
// its cause the library's problem.
Expected<bool> LoadSupportLists(Document& document, SupportFiles& support, MessageReport& report);
