#pragma once

#include "model/CTable.h"

// The wire colours of the document (MAIN's is the one in use): number and name.
class CColorTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 4;
    static constexpr int16_t kRecordIndex = 40;
    static constexpr int16_t kColumns = 5;
    enum Column : int32_t {
        colNumber = 0,
        colColor = 1,
        colSequence = 2,
        colNetlist = 3,
        colUnused = 4
    };

    CColorTable();
    int32_t SequenceColumn() const override { return colSequence; }
    int32_t NetlistColumn() const override { return colNetlist; }
};
