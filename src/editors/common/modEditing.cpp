#include "editors/common/modEditing.h"

#include "model/IMainWindow.h"
#include "model/SharedState.h"

void SetEditingInProcess(bool editing) {
    State().EditingInProcess = editing;
    State().MainWindow().UpdateControls();
}
