#pragma once

#include <QString>

#include "platform/SessionServices.h"

// The old-archive import (.vor), which the legacy layer installs; without one a ".vor" file is
// refused as an unknown extension.
class IOldArchiveImport : public CurrentService<IOldArchiveImport> {
public:
    virtual ~IOldArchiveImport() = default;
    // Imports the archive (ImportOldArchive); it may set `path` to the document it made. False
    // when the import stopped without a document.
    virtual bool ImportOldArchive(QString& path) = 0;
};
