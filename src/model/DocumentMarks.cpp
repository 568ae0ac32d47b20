#include "model/DocumentMarks.h"

#include "model/Document.h"
#include "model/DocumentAnnouncer.h"

void AnnounceChange(DocumentChanges changes) { DocumentAnnouncer::Current().Announce(changes); }

void SetModified(bool flag) { State().SetModified(flag); }

void TableChanged(bool rows) {
    // A table that outlives its document (one a command still holds) marks none.
    if (Document* state = OpenState()) state->TableChanged(rows);
}

void SetCompiled(bool programWritten, double date) { State().SetCompiled(programWritten, date); }

bool IsModified() {
    const Document* state = OpenState();
    return state && state->DocumentModified();
}
