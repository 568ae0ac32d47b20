#pragma once

#include <QString>

#include "SessionModel.h"
#include "model/Document.h"

// Opens a fresh document for a test or a benchmark, quietly: the state it needs after that comes
// through the document's own operations, as the program's commands reach it.
class DocumentTestAccess {
public:
    // A fresh empty document is open, in place of the one open before (which goes without a
    // word: no file is touched).
    static Document& OpenEmpty() {
        DropDocument();
        return MakeDocument();
    }
};
