#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "document/DocumentFileMap.h"
#include "document/DocumentFormatError.h"
#include "platform/Expected.h"
#include "platform/FileStamp.h"
#include "platform/SystemPath.h"

class FileAccess;

// A document file read and checked, before anything of the program's state is touched:
// opening another document can then fail without disturbing the one open. Only its records
// and what an analyzer program may take are held in memory, whatever the file's size.
class CheckedDocumentFile final {
public:
    // Reads `path`, where `access` allows it, and checks every block. The failure (the cause
    // line included) when the file cannot be read, is not a sound document, or holds more than
    // memory takes.
    static Expected<std::unique_ptr<CheckedDocumentFile>> Read(const FileAccess& access,
                                                               const SystemPath& path);

    CheckedDocumentFile(const CheckedDocumentFile&) = delete;
    CheckedDocumentFile& operator=(const CheckedDocumentFile&) = delete;

    const SystemPath& Path() const { return path_; }
    // Where the pieces of the file lie; it points into the bytes this object keeps. The document
    // is built from it once: the long texts its cursors have passed are let go of.
    const DocumentFileMap& Map() const { return *map_; }
    // How many bytes after the end record were left unread, as no analyzer program is that
    // large: none were kept. 0 when what follows the end record is in the map.
    qint64 LeftOutBytes() const { return leftOut_; }
    // The file as it was read.
    const FileStamp& Stamp() const { return *stamp_; }

private:
    explicit CheckedDocumentFile(const SystemPath& path) : path_(path) {}
    static Expected<std::unique_ptr<CheckedDocumentFile>> ReadWithin(const FileAccess& access,
                                                                     const SystemPath& path);

    SystemPath path_;
    QByteArray bytes_;
    std::optional<DocumentFileMap> map_;
    qint64 leftOut_ = 0;
    std::optional<FileStamp> stamp_;
};
