#pragma once

#include "model/CTable.h"

// The operator messages (MAIN only), with the two label message arrays beside them.
class CMessageTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 9;
    static constexpr int16_t kRecordIndex = 80;
    static constexpr int16_t kColumns = 4;
    enum Column : int32_t { colNumber = 0, colMessage = 1, colSequence = 2, colNetlist = 3 };

    // Label messages of the two label commands (document records 81 and 82); same columns.
    RecordArray plabelarray{0, kColumns};
    RecordArray plabel2array{0, kColumns};

    CMessageTable();
};
