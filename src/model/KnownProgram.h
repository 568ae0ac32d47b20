#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "platform/SystemPath.h"

// The analyzer program a copy of the program knows for its document: the file it compiled (with
// no error), read from the document at open or stored by its own save, by path, size and SHA-256
// of its bytes. Whatever stands at that path later is this program only when its bytes are these:
// another copy, or anyone, may have written over the file since.
class KnownProgram {
public:
    KnownProgram(SystemPath path, QByteArrayView bytes);

    const SystemPath& Path() const { return path_; }
    qint64 Size() const { return size_; }
    // Whether `bytes` are the program's bytes.
    bool Holds(QByteArrayView bytes) const;
    // The same program kept at another path.
    KnownProgram At(SystemPath path) const;

private:
    SystemPath path_;
    qint64 size_ = 0;
    QByteArray digest_;
};
