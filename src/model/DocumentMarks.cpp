/*
 * Forwards a change to the session's announcer for callers that hold no document.
 */
#include "model/DocumentMarks.h"

#include "model/DocumentAnnouncer.h"

void AnnounceChange(DocumentChanges changes) { DocumentAnnouncer::Current().Announce(changes); }
