#pragma once

// The blocks of one record type in a parsed document, in file order: what the document tests
// look at in a file the codec parsed.
#include <QList>

#include "document/DocumentImage.h"

inline QList<const DocBlock*> BlocksOfType(const DocumentImage& image, qint16 type) {
    QList<const DocBlock*> found;
    for (const DocBlock& block : image.blocks) {
        if (block.type == type) found.append(&block);
    }
    return found;
}
