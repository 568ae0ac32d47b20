/*
 * Each setter stores a flag in the session's shared table-window state and tells the window host
 * which kind of change happened. A call that leaves the value unchanged sends no notice.
 */
#include "editors/common/modEditing.h"

#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableWindowState.h"

void SetEditingInProcess(bool editing) {
    TableWindowState& state = TableWindowState::Current();
    if (state.EditingInProcess == editing) return;
    state.EditingInProcess = editing;
    ITableWindowHost::Current().TableWindowsChanged(TableWindowChange::Editing);
}

void SetShowRecordCount(bool flag) {
    TableWindowState& state = TableWindowState::Current();
    if (state.ShowRecordCount == flag) return;
    state.ShowRecordCount = flag;
    ITableWindowHost::Current().TableWindowsChanged(TableWindowChange::RecordCount);
}
