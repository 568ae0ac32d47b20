#include "editors/common/modEditing.h"

#include "model/SharedState.h"
#include "model/modGlobals.h"

void SetEditingInProcess(bool editing) {
    State().EditingInProcess = editing;
    AnnounceChange(DocumentChange::Editing);
}
