/*
 * Keeps the rows of each live MAIN table and the document's modified and changed-since-compile
 * marks when made. When it goes, it writes back only the tables that were rewritten, then the
 * marks, all in one batch announced as no edit. PutBackMarks can restore the marks earlier, and
 * after that the destructor no longer touches them.
 */
#include "compile/CMainTablesBackup.h"

#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/modGlobals.h"

CMainTablesBackup::CMainTablesBackup()
    : main_(State().MainNetlist),
      modified_(IsModified()),
      changedSinceCompile_(State().ChangedSinceCompile) {
    if (!main_) return;
    // Tables are numbered from 1 to GetTableCount. An index LiveTable gives no table for is
    // skipped here and so never restored.
    for (int16_t index = 1; index <= main_->GetTableCount(); ++index) {
        if (const CTable* table = CTable::LiveTable(main_.get(), index)) {
            tables_.emplace_back(index, table->gridarray);
        }
    }
}

CMainTablesBackup::~CMainTablesBackup() {
    // The document may have been closed meanwhile: only the same MAIN gets its rows back.
    if (!main_ || main_ != State().MainNetlist) return;
    // Putting the rows back is no edit.
    const DocumentAnnouncer::Batch batch;
    const DocumentAnnouncer::NotAnEdit restoring;
    for (auto& [index, rows] : tables_) {
        if (CTable* table = CTable::LiveTable(main_.get(), index)) {
            // A table whose revision still matches the kept rows was not rewritten and stays as it
            // is. Otherwise the kept rows are moved into it.
            if (table->gridarray.Revision() != rows.Revision()) table->gridarray = std::move(rows);
        }
    }
    PutBackMarks();
}

void CMainTablesBackup::PutBackMarks() {
    if (marksPutBack_ || !main_ || main_ != State().MainNetlist) return;
    marksPutBack_ = true;
    Document& state = State();
    if (state.DocumentModified == modified_ &&
        state.ChangedSinceCompile.Stored() == changedSinceCompile_.Stored()) {
        return;
    }
    const DocumentAnnouncer::Batch batch;
    SetModified(modified_);
    state.ChangedSinceCompile = changedSinceCompile_;
    AnnounceChange(DocumentChange::Modified);
}
