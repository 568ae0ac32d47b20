#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/HeadlessTableForm.h"
#include "model/SharedState.h"
#include "platform/Variant.h"

// Base of the component, test and sequence table tests: a document with MAIN current and
// helpers that put rows into a table as a reader or the grid would.
class Tables7Test : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        main_ = NewDocument(extraNetlists_);
    }
    void TearDown() override {
        main_.reset();
        ModelTest::TearDown();
    }

    CNetList& Main() { return *main_; }

    // Replaces the table's rows; each row lists its first cells, the rest stay Empty.
    static void Fill(CTable& table, std::initializer_list<std::initializer_list<Variant>> rows) {
        table.ReDimGrid(int16_t(rows.size()), table.gridColumns);
        int r = 1;
        for (const auto& row : rows) {
            int c = 0;
            for (const Variant& cell : row) table.gridarray.Set(r, c++, cell);
            ++r;
        }
    }

    // Fills one column from row 1 on (the table gets as many rows).
    static void FillColumn(CTable& table, int col, const QStringList& values) {
        table.ReDimGrid(int16_t(values.size()), table.gridColumns);
        for (int r = 1; r <= values.size(); ++r)
            table.gridarray.Set(r, col, Variant(values[r - 1]));
    }

    // The row as the table's window holds it while it is edited.
    static void EditRow(CTable& table, const QStringList& cells, int bookmark = 0) {
        HeadlessTableForm* form = FormOf(&table);
        ASSERT_NE(form, nullptr);
        form->HeadGrid().EditedRow = cells;
        form->HeadGrid().SetBookmark(bookmark);
    }

    static QString Cell(const CTable& table, int row, int col) {
        return table.gridarray.At(row, col).ToString();
    }

    QStringList extraNetlists_;
    std::shared_ptr<CNetList> main_;
};
