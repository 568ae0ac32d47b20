#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/RecordArray.h"

class CNetList;

// MAIN's tables and the document's modified state, taken when made and put back when it goes:
// the test compile prepares MAIN (netlists merged in, macro blocks written out) only for its
// compile, so the user's own tables are never left rewritten.
class CMainTablesBackup {
public:
    CMainTablesBackup();
    ~CMainTablesBackup();
    CMainTablesBackup(const CMainTablesBackup&) = delete;
    CMainTablesBackup& operator=(const CMainTablesBackup&) = delete;

private:
    std::shared_ptr<CNetList> main_;
    std::vector<std::pair<int16_t, RecordArray>> tables_;  // TableIndex, rows
    bool modified_ = false;
};
