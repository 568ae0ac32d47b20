#pragma once

#include <QString>
#include <functional>

#include "platform/SystemPath.h"

class Document;
class Clock;
class FileAccess;
struct SupportFiles;

// The old-archive import (.vor): the legacy layer's (LegacyArchiveImport), which the program's
// session makes and hands the shell's open (SessionDocumentKeeper::UseArchiveImport); without
// one a ".vor" file is refused as an unknown extension.
class IOldArchiveImport {
public:
    // Locks the document the import is about to write (its file, named by the archive's
    // header), as its caller decides; false stops the import.
    using LockNamed = std::function<bool(const SystemPath& documentPath)>;
    // Makes the document the import reads into, in place of the one open, as its caller decides.
    using MakeInto = std::function<Document&()>;

    virtual ~IOldArchiveImport() = default;
    // Imports the archive (ImportOldArchive) at `path` into the document `makeInto` makes, called
    // only once the archive is found sound (unpacked, its header read, the document it names
    // locked and its replacement agreed): an archive refused before leaves the open document as it
    // was. It may set `path` to the document's file. It reads the time from `clock`, reads and
    // writes where `access` allows it, and loads the support files into `support`. False when the
    // import stopped without a document.
    virtual bool ImportOldArchive(SystemPath& path, const Clock& clock, const FileAccess& access,
                                  SupportFiles& support, const LockNamed& lockNamed,
                                  const MakeInto& makeInto) = 0;
};
