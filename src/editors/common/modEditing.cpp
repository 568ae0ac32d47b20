#include "editors/common/modEditing.h"

#include "editors/common/TableWindowState.h"
#include "model/modGlobals.h"

void SetEditingInProcess(bool editing) {
    TableWindowState::Current().EditingInProcess = editing;
    AnnounceChange(DocumentChange::Editing);
}

void SetShowRecordCount(bool flag) {
    TableWindowState::Current().ShowRecordCount = flag;
    AnnounceChange(DocumentChange::RecordCount);
}
