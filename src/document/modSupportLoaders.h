#pragma once

#include <QString>

#include "platform/Expected.h"

class Document;
class MessageReport;
struct SupportFileProblems;
struct SupportFiles;

// The loaders of the program folder's support files. Each opens its file read-only and never
// creates it; a missing file gives an empty list. What the user is to be told goes into `report`
// (the caller shows it); a loader shows nothing. What a file's problems are and whether the user
// has been told them is kept in `support`, which the command that loads hands down.

// VORN.SQI into the document's MAIN's sequence instruction list (at most 250 rows); a missing
// file is told into `report`. The failure "Error reading sequence list file" for an unreadable
// file, a 251st record or no MAIN, for the caller to show (critical, title "Abort File Read").
Expected<void> LoadSystemSequenceList(Document& document, SupportFiles& support,
                                      MessageReport& report);

// Appends VORN.DEV to the document's ComponentLibrary. False when the file cannot be read or a line
// has more than 21 fields (*failedLine, when given, is then that line; 0 for an unreadable file):
// the entries before it are kept and the caller reports the failure.
bool LoadDeviceList(Document& document, SupportFiles& support, MessageReport& report,
                    int* failedLine = nullptr);

// Appends VORN.MAC to the document's MacroLibrary. Blank lines are skipped; bad lines are left out
// and reported in one message (once for the same file contents), without failing. False only when
// the file cannot be read.
bool LoadMacroList(Document& document, SupportFiles& support, MessageReport& report);

// The second line under a failure that a library (`name`, VORN.DEV or VORN.MAC) caused after its
// loader failed: what the user gave (`given`, "document" or "PID file") is sound, line
// `failedLine` of the library cannot be read (0: the file's own problem, as its loader found
// it, kept in `problems`), and what to do before `verb` ("open", "import") it again.
QString LibraryFailureCause(const SupportFileProblems& problems, const QString& name,
                            int failedLine, const QString& given, const QString& verb);
