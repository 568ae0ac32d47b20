#pragma once

#include <QStringList>

class ITableForm;
class QWidget;

// The commands that bring table data from elsewhere into the open document: Import Table from
// other File and Copy Table from Other Tab on the active table window (`form`, nullptr when
// none is active), Import PID and Export PID on the whole document. Every refusal is a box with
// the critical icon under "Abort Operation". The dialogs are centred on `parent`.

void ImportTableCommand(ITableForm* form, QWidget* parent);
void CopyTableCommand(ITableForm* form, QWidget* parent);
// Whether the window's table is one a table can be copied into (Edit > Copy Table from Other Tab
// is enabled only then): a netlist table, not MAIN's own ones nor the manual netlists' code.
bool CanCopyTableInto(const ITableForm* form);
// ImportPidFile / ExportPidFile; "PID File Not Imported" / "PID File Not Exported" (information
// icon, title "VORN 6.0") when they answer false. An import that kept option restrictions the
// file gave other values says so in a second line ("PID File Imported" when it completed).
void ImportPidCommand();
void ExportPidCommand();

// The PID file dialogs around the PID reader and writer; what the reader cannot decide itself is
// asked of the user (AskedImportDecisions). True when a file was read / written.
// `keptRestrictions` receives the option restrictions the import kept (ReadPidFile).
bool ImportPidFile(QStringList* keptRestrictions = nullptr);
bool ExportPidFile();
