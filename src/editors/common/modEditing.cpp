#include "editors/common/modEditing.h"

#include "editors/common/TableWindowState.h"
#include "model/DocumentMarks.h"

void SetEditingInProcess(bool editing) {
    TableWindowState& state = TableWindowState::Current();
    if (state.EditingInProcess == editing) return;
    state.EditingInProcess = editing;
    AnnounceChange(DocumentChange::Editing);
}

void SetShowRecordCount(bool flag) {
    TableWindowState& state = TableWindowState::Current();
    if (state.ShowRecordCount == flag) return;
    state.ShowRecordCount = flag;
    AnnounceChange(DocumentChange::RecordCount);
}
