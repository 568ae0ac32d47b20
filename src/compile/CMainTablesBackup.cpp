#include "compile/CMainTablesBackup.h"

#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"

CMainTablesBackup::CMainTablesBackup() : main_(State().MainNetlist), modified_(IsModified()) {
    if (!main_) return;
    for (int16_t index = 1; index <= main_->GetTableCount(); ++index) {
        if (const CTable* table = CTable::LiveTable(main_.get(), index)) {
            tables_.emplace_back(index, table->gridarray);
        }
    }
}

CMainTablesBackup::~CMainTablesBackup() {
    // The document may have been closed meanwhile: only the same MAIN gets its rows back.
    if (!main_ || main_ != State().MainNetlist) return;
    // Putting the rows back is no edit: the modified mark is put back too.
    const DocumentAnnouncer::Batch batch;
    const DocumentAnnouncer::NotAnEdit restoring;
    for (auto& [index, rows] : tables_) {
        if (CTable* table = CTable::LiveTable(main_.get(), index)) {
            if (table->gridarray.Revision() != rows.Revision()) table->gridarray = std::move(rows);
        }
    }
    SetModified(modified_);
}
