#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstddef>
#include <initializer_list>
#include <memory>

#include "DocumentTestAccess.h"
#include "HeadlessMainWindow.h"
#include "ModelTestWindows.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/SettingsStore.h"
#include "platform/Variant.h"

// Base of the model tests: a fresh open document, the headless main window's record (and the
// headless windows and dialogs, in the windows' tests), and a private settings folder for every
// test.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        DocumentTestAccess::OpenEmpty();
        HeadlessMainWindow::Installed().Clear();
        ModelTestWindows::Use();
        settingsDir_ = TestEnv::NewTempDir();
        TestEnv::Settings().SetFolder(settingsDir_);
    }
    void TearDown() override {
        DropDocument();
        ModelTestWindows::Clear();
        TestEnv::Settings().SetFolder(QString());
    }

    HeadlessMainWindow& Window() { return HeadlessMainWindow::Installed(); }

    // A document as a reader makes it: MAIN, then each named netlist added and selected, then
    // MAIN selected.
    std::shared_ptr<CNetList> NewDocument(const QStringList& names = {}) {
        std::shared_ptr<CNetList> main = EnsureMainNetlist(State());
        for (QString name : names) AddNetlist(State(), name);
        QString selected = QStringLiteral("MAIN");
        (void)SelectNetlist(State(), selected);
        return main;
    }

    // The headless window of a table (the windows' tests only).
    static HeadlessTableForm* FormOf(CTable* table) { return ModelTestWindows::FormOf(table); }

    QString settingsDir_;
};

// Cell checks for TableTest::ExpectFieldCodes: the column, the value typed, the edited row
// (Empty for a new row), the edited row's connector where the table's rules need it, and the
// code expected.
struct FieldCase {
    int fld;
    QString value;
    int code;
};
struct RowFieldCase {
    int fld;
    QString value;
    Variant row;
    int code;
};
struct ConnectorFieldCase {
    int fld;
    QString value;
    Variant row;
    Variant connector;
    int code;
};

// Base of the table tests: a document with MAIN current (plus the netlists a test names in
// extraNetlists_ before SetUp), and helpers that put rows into a table as a reader or the grid
// would.
class TableTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        main_ = NewDocument(extraNetlists_);
    }
    void TearDown() override {
        main_.reset();
        ModelTest::TearDown();
    }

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

    // The row as the table's window holds it while it is edited, kept in edited_ for the row
    // check, which takes it as a value (the editor hands it its row edit buffer).
    void EditRow(const QStringList& cells) { edited_ = cells; }

    static QString Cell(const CTable& table, int row, int col) {
        return table.gridarray.At(row, col).ToString();
    }

    // Each case through the table's cell check without a box, the case named on a failure.
    template <class Case, std::size_t N>
    static void ExpectFieldCodes(CTable& table, const Case (&cases)[N]) {
        for (const Case& c : cases) {
            Variant row;
            Variant connector;
            if constexpr (requires { c.row; }) row = c.row;
            if constexpr (requires { c.connector; }) connector = c.connector;
            EXPECT_EQ(table.CheckField(c.fld, Variant(c.value), 1, row, connector), c.code)
                << "column " << c.fld << " value " << c.value.toStdString();
        }
    }

    QStringList extraNetlists_;
    std::shared_ptr<CNetList> main_;
    QStringList edited_;
};
