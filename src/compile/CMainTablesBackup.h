#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/StoredBool.h"
#include "platform/RecordArray.h"

class CNetList;

// MAIN's tables and the document's marks (modified, changed since its compile), taken when made
// and put back when it goes: the test compile prepares MAIN (netlists merged in, macro blocks
// written out) only for its compile, so the user's own tables are never left rewritten, and
// the preparation leaves no mark. What the compile itself stores (its program, its date) is a
// change of the document: PutBackMarks as the compile starts lets the compile's marks stay.
class CMainTablesBackup {
public:
    CMainTablesBackup();
    ~CMainTablesBackup();
    CMainTablesBackup(const CMainTablesBackup&) = delete;
    CMainTablesBackup& operator=(const CMainTablesBackup&) = delete;

    // The marks as they were when made; from now on the backup leaves them alone.
    void PutBackMarks();

private:
    std::shared_ptr<CNetList> main_;
    std::vector<std::pair<int16_t, RecordArray>> tables_;  // TableIndex, rows
    bool modified_ = false;
    StoredBool changedSinceCompile_;
    bool marksPutBack_ = false;
};
