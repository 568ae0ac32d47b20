#pragma once

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "TestEnv.h"
#include "editors/connection/TableEditorWindow.h"
#include "editors/connection/TableFormFactory.h"
#include "model/CNetList.h"
#include "model/FormFactories.h"
#include "model/HeadlessDetailForm.h"
#include "model/HeadlessMainWindow.h"
#include "model/ITableForm.h"
#include "model/SharedState.h"
#include "model/modNetlists.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/TableGrid.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << list.join(QStringLiteral(" | ")).toStdString();
}
QT_END_NAMESPACE

// For the editor tests: a table window of MAIN in a plain MDI area, in a private settings folder, driven by keys as
// a user drives it. A test fixture derives from it, fills MAIN's tables in its SetUp after
// SetUpDocument() and shows its window with Open().
class EditorWindowFixture : public ::testing::Test {
protected:
    // The windows of further editor libraries, registered before the factory is installed.
    virtual void RegisterWindows() {}

    // The add-new dialogs of the tables in `scripted` are HeadlessDetailForms, played by the
    // test's scripts.
    void SetUpDocument(std::initializer_list<int16_t> scripted = {}) {
        ResetSharedState();
        SettingsStore::SetFolder(TestEnv::NewTempDir());
        FormFactories::UseHeadlessForms();
        RegisterWindows();
        TableFormFactory::Install();
        for (int16_t table : scripted) {
            TableFormFactory::RegisterDetail(
                table, [] { return std::make_unique<HeadlessDetailForm>(); });
        }
        area_ = std::make_unique<QMdiArea>();
        area_->resize(900, 600);
        area_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area_.get()));
        MdiHost::SetArea(area_.get());
        main_ = EnsureMainNetlist();
        QString name = QStringLiteral("MAIN");
        SelectNetlist(name);
        State().DocumentOpen = true;
    }
    void Open(ITableForm* window, TableGrid* grid) {
        window->Show();
        grid_ = grid;
        QApplication::setActiveWindow(area_.get());
        grid_->setFocus();
        State().DocumentModified = false;
    }
    void TearDown() override {
        State().SuppressPrompts = false;
        main_.reset();
        ResetSharedState();
        MdiHost::SetArea(nullptr);
        area_.reset();
        FormFactories::ClearFactories();
        SettingsStore::SetFolder(QString());
    }

    // What has the focus in the grid: its cell editor, or the grid.
    QWidget* Focus() {
        return grid_->Editor() ? static_cast<QWidget*>(grid_->Editor())
                               : static_cast<QWidget*>(grid_);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), key, modifiers);
    }
    // Types as a user does: each key to whatever has the focus.
    void Type(const QString& text) {
        for (QChar ch : text) QTest::keyClick(Focus(), ch.toLatin1());
    }
    // Puts the cursor on (row, col), opens the cell and types over its text; an empty text
    // clears it.
    void EditCell(int row, int col, const QString& text) {
        grid_->SetBookmark(row);
        grid_->SetCol(col);
        grid_->setFocus();
        grid_->SetEditActive(true);
        if (!grid_->Editor()) return;  // a column that takes no typing
        grid_->Editor()->selectAll();
        if (text.isEmpty()) {
            Key(Qt::Key_Backspace);
        } else {
            Type(text);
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
            EXPECT_EQ(button->text(), b.caption);
            EXPECT_EQ(button->toolTip(), b.tip);
        }
    }
    // The third panel of the status bar.
    static QString StatusText() { return State().Headless().Panels.at(2); }

    std::unique_ptr<QMdiArea> area_;
    std::shared_ptr<CNetList> main_;
    TableGrid* grid_ = nullptr;
};
