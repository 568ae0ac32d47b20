#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "platform/Variant.h"

// Base of the component, test and sequence table tests: the table test document, with MAIN
// at hand.
class Tables7Test : public TableTest {
protected:
    CNetList& Main() { return *main_; }

    // Fills one column from row 1 on (the table gets as many rows).
    static void FillColumn(CTable& table, int col, const QStringList& values) {
        table.ReDimGrid(int16_t(values.size()), table.gridColumns);
        for (int r = 1; r <= values.size(); ++r)
            table.gridarray.Set(r, col, Variant(values[r - 1]));
    }
};
