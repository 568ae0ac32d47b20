#pragma once

#include "model/DocumentAnnouncer.h"

// The open document's marks and their announcement, for the callers that do not hold the
// document itself.

// Tells the document's observers what changed (DocumentAnnouncer::Current()).
void AnnounceChange(DocumentChanges changes);
// The open document's own operations (Document::SetModified, TableChanged, SetCompiled).
void SetModified(bool flag);
void TableChanged(bool rows);
void SetCompiled(bool programWritten, double date);
// Whether the open document is modified (false when none is open).
bool IsModified();
