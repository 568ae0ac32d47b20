#pragma once

// EditingInProcess := editing, told to the windows' host when it changed: the main window
// recomputes its commands (all document commands disabled while an edit is open). Windows without
// editing buttons use this alone; the others switch their buttons after it.
void SetEditingInProcess(bool editing);
// ShowRecordCount := flag, told to the windows' host when it changed.
void SetShowRecordCount(bool flag);
