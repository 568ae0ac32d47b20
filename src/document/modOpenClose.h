#pragma once

#include <QString>

#include "document/IOldArchiveImport.h"
#include "platform/SystemPath.h"

class CheckedDocumentFile;
class Document;
class FileAccess;
class MessageReport;
struct SupportFiles;

// What an open reads into the document it is handed. Which document that is, and what becomes
// of the one open before, is decided where the user's command enters.

// Fills `into`, a document just made, from the checked document or template `file`: the file
// properties' parameters at their defaults, then the file (ReadDocument), then the Test
// Parameters' sets, which a document or template made without them offers all the same; none
// of it is an edit. The program the file holds is kept for `programFor` (see ReadDocument), the
// support files' problems in `support`.
// False when the read failed (`told` holds why); what it built is gone. The read's boxes go into
// `told`, for the command to show.
[[nodiscard]] bool ReadOpenedDocument(Document& into, const FileAccess& access,
                                      SupportFiles& support, const CheckedDocumentFile& file,
                                      const SystemPath& programFor, MessageReport& told);

// Imports the old archive at `path` through `importer` into the document `makeInto` makes, once
// the archive is found sound (an archive refused before leaves the open document alone): the
// file properties' parameters at their defaults, then the import, which sets `path` to the
// document it wrote and has `lockNamed` lock that document first, reading the time from `clock`,
// reading and writing where `access` allows it and loading the support files into `support`; none
// of it is an edit. False when the import stopped without a document (`makeInto` called or not).
[[nodiscard]] bool ImportOpenedArchive(SystemPath& path, IOldArchiveImport& importer,
                                       const Clock& clock, const FileAccess& access,
                                       SupportFiles& support,
                                       const IOldArchiveImport::LockNamed& lockNamed,
                                       const IOldArchiveImport::MakeInto& makeInto);

// True when the document still needs a name of its own: extension "QVT" or "~VT", or the base
// name "NEW", in any letter case.
bool IsNewOrTemplate(const SystemPath& path);

// True when `path` names an old archive of the DOS edition (extension "VOR", any letter case),
// which an open imports.
bool IsOldArchive(const SystemPath& path);
