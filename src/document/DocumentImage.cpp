/*
 * Picks a document's record blocks of one type, in file order.
 */
#include "document/DocumentImage.h"

QList<const DocBlock*> DocumentImage::BlocksOfType(qint16 type) const {
    QList<const DocBlock*> found;
    for (const DocBlock& block : blocks) {
        if (block.type == type) found.append(&block);
    }
    return found;
}
