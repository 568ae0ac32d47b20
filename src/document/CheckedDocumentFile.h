#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "document/DocumentFileMap.h"
#include "document/DocumentFormatError.h"

// A document file read whole and checked, before anything of the program's state is touched:
// opening another document can then fail without disturbing the one open.
class CheckedDocumentFile final {
public:
    // Reads `path` whole and checks every block. Null, with *error set (the cause line
    // included), when the file cannot be read or is not a sound document.
    static std::unique_ptr<CheckedDocumentFile> Read(const QString& path,
                                                     DocumentFormatError* error);

    CheckedDocumentFile(const CheckedDocumentFile&) = delete;
    CheckedDocumentFile& operator=(const CheckedDocumentFile&) = delete;

    const QString& Path() const { return path_; }
    // Where the pieces of the file lie; it points into the bytes this object keeps.
    const DocumentFileMap& Map() const { return *map_; }

private:
    explicit CheckedDocumentFile(const QString& path) : path_(path) {}

    QString path_;
    QByteArray bytes_;
    std::optional<DocumentFileMap> map_;
};
