#pragma once

#include <QString>

#include "platform/SessionServices.h"

class Document;

// The old-archive import (.vor), which the legacy layer installs; without one a ".vor" file is
// refused as an unknown extension.
class IOldArchiveImport : public CurrentService<IOldArchiveImport> {
public:
    virtual ~IOldArchiveImport() = default;
    // Imports the archive (ImportOldArchive) into `into`, a document just made; it may set `path`
    // to the document's file. False when the import stopped without a document.
    virtual bool ImportOldArchive(Document& into, QString& path) = 0;
};
