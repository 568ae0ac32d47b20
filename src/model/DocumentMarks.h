#pragma once

#include "model/DocumentAnnouncer.h"

// A change of the editing told to the session's observers, for the callers that hold no
// document (a window's edit beginning or ending, the record count shown).

// Tells the document's observers what changed (DocumentAnnouncer::Current()).
void AnnounceChange(DocumentChanges changes);
