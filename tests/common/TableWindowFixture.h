#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "DocumentTestAccess.h"
#include "GridKeys.h"
#include "HeadlessDetailForm.h"
#include "HeadlessMainWindow.h"
#include "HeadlessWindows.h"
#include "MdiAreaHost.h"
#include "PromptScript.h"
#include "QtPrinters.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/PromptsUp.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

// A table window over a fresh document with MAIN selected: the headless main window, the table
// windows of the editor libraries the test tries (RegisterWindows()), settings in a temporary
// folder, a plain MDI area shown on the screen, and the keys and clicks a user gives the grid. A
// derived fixture's SetUp names the add-new dialogs a script plays before it calls this one,
// then fills MAIN's tables and shows its window with Open().
class TableWindowFixture : public ::testing::Test {
protected:
    // The windows of the editor libraries the test tries (the connection or the test windows).
    virtual void RegisterWindows(TableFormFactory& forms) { (void)forms; }

    void SetUp() override {
        DocumentTestAccess::OpenEmpty();
        settingsDir_ = TestEnv::NewTempDir();
        TestEnv::Settings().SetFolder(settingsDir_);
        HeadlessWindows::Use();
        TableFormFactory& forms = HeadlessWindows::InstalledForms();
        RegisterWindows(forms);
        for (TableKind table : scriptedDetails_) {
            forms.RegisterDetail(table, [] { return std::make_unique<HeadlessDetailForm>(); });
        }
        area_ = std::make_unique<QMdiArea>();
        area_->resize(900, 600);
        area_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area_.get()));
        host_.emplace(area_.get());
        main_ = EnsureMainNetlist();
        QString name = QStringLiteral("MAIN");
        SelectNetlist(name);
    }
    void TearDown() override {
        Settle();
        // Every box that held the question back has closed.
        EXPECT_FALSE(PromptsUp::Any());
        main_.reset();
        DropDocument();
        host_.reset();
        area_.reset();
        HeadlessWindows::Clear();
        TestEnv::Settings().SetFolder(QString());
    }

    // Shows the window of `table` and gives its grid the focus; the document is unmodified.
    template <class Window>
    Window* Open(CTable& table) {
        auto* window = dynamic_cast<Window*>(TableFormOf(table));
        if (!window) return nullptr;
        window->Show();
        grid_ = window->Grid();
        QApplication::setActiveWindow(area_.get());
        grid_->setFocus();
        State().SetModified(false);
        return window;
    }

    // The grid as a user drives it (GridKeys on grid_).
    static void Settle() { GridKeys::Settle(); }
    QWidget* Focus() { return GridKeys::Focus(grid_); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        GridKeys::Key(grid_, key, modifiers);
    }
    void Type(const QString& text) { GridKeys::Type(grid_, text); }
    void Goto(int row, int col) { GridKeys::Goto(grid_, row, col); }
    void EditCell(int row, int col, const QString& text) {
        GridKeys::EditCell(grid_, row, col, text);
    }
    void ClickSelector(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        GridKeys::ClickSelector(grid_, row, modifiers);
    }
    QString EditorText() {
        return grid_->Editor() ? grid_->Editor()->text() : QStringLiteral("<closed>");
    }

    // Every row as the grid shows it (a row being typed with its typed values): its first
    // `columns` grid columns joined by `separator`.
    QStringList ShownRows(int columns, QChar separator = u' ') const {
        QStringList out;
        for (int r = 1; r <= grid_->RowCount(); ++r) {
            out << grid_->RowTexts(r).mid(0, columns).join(separator);
        }
        return out;
    }
    // The rows of `rows`, columns 0..columns-1 joined by "|".
    static QStringList Rows(const RecordArray& rows, int columns) {
        QStringList out;
        for (int r = 1; r <= rows.RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c) cells << rows.At(r, c).ToString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Replaces the rows of `table` by `rows` (cells split at "|").
    static void SetRows(CTable& table, const QStringList& rows) {
        // The rows a test starts from are the document as read, not an edit.
        const DocumentAnnouncer::NotAnEdit reading(SessionAnnouncer());
        table.ReDimGrid(0, table.gridColumns);
        for (const QString& row : rows) {
            const int r = table.gridarray.AppendRow();
            const QStringList cells = row.split(QLatin1Char('|'));
            for (int c = 0; c < cells.size(); ++c) table.gridarray.Set(r, c, Variant(cells[c]));
        }
    }

    // A window's button: its caption and tool tip.
    struct ButtonText {
        const char* name;
        const char* caption;
        const char* tip;
    };
    static void ExpectButtons(const TableEditorWindow& window,
                              std::initializer_list<ButtonText> buttons) {
        for (const ButtonText& b : buttons) {
            QPushButton* button = window.Button(QString::fromLatin1(b.name));
            ASSERT_NE(button, nullptr) << b.name;
            EXPECT_EQ(button->text(), b.caption) << b.name;
            EXPECT_EQ(button->toolTip(), b.tip) << b.name;
        }
    }
    // Has the add-new dialog of `table` (one of scriptedDetails_) note each name it opens with in
    // `proposed` and answer `answer` as it reads then ("OK" adds the row, "CANCEL" gives it up).
    static void PlayDetail(CTable& table, QStringList& proposed, const QString& answer) {
        auto* dialog = dynamic_cast<HeadlessDetailForm*>(DetailFormOf(table));
        ASSERT_NE(dialog, nullptr);
        dialog->OnShow = [&proposed, &answer](HeadlessDetailForm& d) {
            proposed << d.Text(0);
            d.ResultText = answer;
        };
    }
    // The third panel of the status bar.
    static QString StatusText() { return HeadlessMainWindow::Installed().Panels.at(2); }

    // Set by a derived fixture before this SetUp.
    std::vector<TableKind> scriptedDetails_;  // tables whose add-new dialogs a script plays

    QString settingsDir_;
    std::unique_ptr<QMdiArea> area_;
    std::optional<MdiAreaHost> host_;
    std::shared_ptr<CNetList> main_;
    TableGrid* grid_ = nullptr;
};
