/*
 * Base fixture for table-window tests. SetUp resets shared state, points settings at a fresh
 * temporary folder, installs headless forms and the table window factory, shows an exposed
 * QMdiArea as the MDI host and selects the MAIN netlist with a document open; TearDown undoes
 * this. Tests call Open with a table whose form is the wanted window type, which sets grid_, and
 * then drive that grid through the GridKeys wrappers. Rows and SetRows turn a record array into
 * "|"-joined text lines and back.
 */
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "GridKeys.h"
#include "PromptScript.h"
#include "TestEnv.h"
#include "editors/connection/TableEditorWindow.h"
#include "editors/connection/TableFormFactory.h"
#include "editors/test/TestTableForms.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/FormFactories.h"
#include "model/HeadlessMainWindow.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "model/modNetlists.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/TableGrid.h"

// PrintTo overloads in Qt's namespace let googletest find them by argument-dependent lookup and
// print QString and QStringList values as text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << list.join(QStringLiteral(" | ")).toStdString();
}
QT_END_NAMESPACE

// A table window of the test tables in a plain MDI area over a fresh MAIN, with settings in a
// temporary folder, driven by keys as a user drives it.
class TableWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        settingsDir_ = TestEnv::NewTempDir();
        SettingsStore::SetFolder(settingsDir_);
        FormFactories::UseHeadlessForms();
        TableFormFactory::Install();
        RegisterTestWindows();
        area_ = std::make_unique<QMdiArea>();
        area_->resize(900, 600);
        area_->show();
        // The ASSERT aborts SetUp when the area never appears, so no test runs without a visible
        // area.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area_.get()));
        MdiHost::SetArea(area_.get());
        main_ = EnsureMainNetlist();
        QString name = QStringLiteral("MAIN");
        SelectNetlist(name);
        State().DocumentOpen = true;
    }
    void TearDown() override {
        State().SuppressPrompts = false;
        // main_ is released before the shared state is reset, and MdiHost is cleared before area_
        // is destroyed, so the host never points at a deleted area.
        main_.reset();
        ResetSharedState();
        MdiHost::SetArea(nullptr);
        area_.reset();
        FormFactories::ClearFactories();
        SettingsStore::SetFolder(QString());
    }

    // Shows the window of `table` and puts the focus in its grid.
    template <class Window>
    Window* Open(CTable& table) {
        // Null when the table's form is of another window type; callers must check before using
        // the result.
        auto* window = dynamic_cast<Window*>(table.TableForm.get());
        if (!window) return nullptr;
        window->Show();
        grid_ = window->Table();
        QApplication::setActiveWindow(area_.get());
        grid_->setFocus();
        // Cleared after the window is shown, so a test's modified check sees only its own edits.
        State().DocumentModified = false;
        return window;
    }

    // The rows of `rows`, columns 0..columns-1 joined by "|".
    static QStringList Rows(const RecordArray& rows, int columns) {
        QStringList out;
        // Record rows are one-based and columns zero-based: rows 1 to RowCount, columns 0 to
        // columns - 1.
        for (int r = 1; r <= rows.RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c) cells << rows.At(r, c).ToString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Replaces the rows of `table` by `rows` (cells split at "|").
    static void SetRows(CTable& table, const QStringList& rows) {
        // ReDimGrid to zero rows empties the array first, then each line becomes one appended row;
        // "1|A" gives a row with column 0 "1" and column 1 "A", and Rows(array, 2) gives back
        // "1|A".
        table.ReDimGrid(0, table.gridColumns);
        for (const QString& row : rows) {
            const int r = table.gridarray.AppendRow();
            const QStringList cells = row.split(QLatin1Char('|'));
            for (int c = 0; c < cells.size(); ++c) table.gridarray.Set(r, c, Variant(cells[c]));
        }
    }

    QWidget* Focus() { return GridKeys::Focus(grid_); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        GridKeys::Key(grid_, key, modifiers);
    }
    void Type(const QString& text) { GridKeys::Type(grid_, text); }
    void EditCell(int row, int col, const QString& text) {
        GridKeys::EditCell(grid_, row, col, text);
    }
    void ClickSelector(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        GridKeys::ClickSelector(grid_, row, modifiers);
    }

    QString settingsDir_;
    std::unique_ptr<QMdiArea> area_;
    std::shared_ptr<CNetList> main_;
    TableGrid* grid_ = nullptr;
};
