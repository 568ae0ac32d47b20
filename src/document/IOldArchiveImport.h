#pragma once

#include <QString>
#include <functional>

#include "platform/SessionServices.h"

class Document;

// The old-archive import (.vor), which the legacy layer installs; without one a ".vor" file is
// refused as an unknown extension.
class IOldArchiveImport : public CurrentService<IOldArchiveImport> {
public:
    // Locks the document the import is about to write (its file, named by the archive's
    // header), as its caller decides; false stops the import.
    using LockNamed = std::function<bool(const QString& documentPath)>;

    virtual ~IOldArchiveImport() = default;
    // Imports the archive (ImportOldArchive) into `into`, a document just made; it may set `path`
    // to the document's file. False when the import stopped without a document.
    virtual bool ImportOldArchive(Document& into, QString& path, const LockNamed& lockNamed) = 0;
};
