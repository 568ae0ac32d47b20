#include "editors/common/modEditing.h"

#include "editors/common/TableWindowState.h"
#include "model/DocumentAnnouncer.h"

void SetEditingInProcess(bool editing) {
    TableWindowState& state = TableWindowState::Current();
    if (state.EditingInProcess == editing) return;
    state.EditingInProcess = editing;
    DocumentAnnouncer::Current().Announce(DocumentChange::Editing);
}

void SetShowRecordCount(bool flag) {
    TableWindowState& state = TableWindowState::Current();
    if (state.ShowRecordCount == flag) return;
    state.ShowRecordCount = flag;
    DocumentAnnouncer::Current().Announce(DocumentChange::RecordCount);
}
