#pragma once

#include <QString>
#include <memory>

#include "document/DocumentFormatError.h"
#include "platform/SystemPath.h"

class CheckedDocumentFile;
class Document;
class FileAccess;
class MessageReport;
struct SupportFiles;

// Reads a document or template file into `into` (a document just made): MAIN and every netlist of
// the directory, every stored table, the document parameters (only document parameters; a file
// cannot change folder or serial settings), the customer lists, the compile state, and the
// embedded analyzer program, written back out to <doc>.bin. True when the whole file was read;
// false when it was not, with the message "Error reading file at " + the step text (or the
// block's own message) under "Abort File Read". Every box of the read goes into `told`, in order,
// for the command to show. The support files it loads keep their problems in `support`.
//
// The whole file is checked before anything is built, so a short or corrupt file changes
// nothing; any failure afterwards tears down what the read built (DestroyAllNetlists) and cuts
// the tabs back, so that no partial document stays behind.
[[nodiscard]] bool ReadDocument(Document& into, const FileAccess& access, SupportFiles& support,
                                const SystemPath& path, MessageReport& told);

// Files are read and written where `access` allows it.
// The two halves of ReadDocument. CheckedDocumentFile::Read reads and checks the file without
// touching the program's state; the command shows its failure (critical, title "Abort File Read").
// ReadDocument then builds the document from the checked file; the program it holds is kept as the
// program of the document at `programFor` (beside it, <base>.bin), the file's own path when empty:
// a template made into a new document keeps it under a name of its own, never the template's.
[[nodiscard]] bool ReadDocument(Document& into, const FileAccess& access, SupportFiles& support,
                                const CheckedDocumentFile& file, MessageReport& told,
                                const SystemPath& programFor = SystemPath());
