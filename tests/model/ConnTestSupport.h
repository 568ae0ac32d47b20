#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>

#include "ModelTestFixture.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/HeadlessTableForm.h"
#include "model/SharedState.h"
#include "platform/Variant.h"

// Base of the connection-table tests: a document with MAIN current, and helpers that put rows
// into a table as a reader or the grid would.
class ConnTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        main_ = NewDocument();
    }
    void TearDown() override {
        main_.reset();
        ModelTest::TearDown();
    }

    CNetList& Net() { return *State().CurrentNetlist; }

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

    // The row as the table's window holds it while it is edited (the current grid row).
    static void EditRow(CTable& table, const QStringList& cells, int bookmark = 0) {
        HeadlessTableForm* form = FormOf(&table);
        ASSERT_NE(form, nullptr);
        form->HeadGrid().EditedRow = cells;
        form->HeadGrid().SetBookmark(bookmark);
    }

    static QString Cell(const CTable& table, int row, int col) {
        return table.gridarray.At(row, col).ToString();
    }
    static QStringList Column(const CTable& table, int col) {
        QStringList out;
        for (int r = 1; r <= table.gridarray.RowCount(); ++r) out << Cell(table, r, col);
        return out;
    }

    static void SetParam(const char* name, int value) {
        State().ParamList().SetVal(QString::fromLatin1(name), Variant(int16_t(value)));
    }

    std::shared_ptr<CNetList> main_;
};
