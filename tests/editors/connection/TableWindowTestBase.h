#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QTest>
#include <memory>

#include "TestEnv.h"
#include "editors/connection/TableEditorWindow.h"
#include "editors/connection/TableFormFactory.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/FormFactories.h"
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

// A table window of MAIN in a plain MDI area, with the program's table windows registered and
// the settings in a temporary folder. Keys go to whatever has the focus, the event loop running
// between them as it does between a user's keystrokes.
class TableWindowTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        SettingsStore::SetFolder(TestEnv::NewTempDir());
        FormFactories::UseHeadlessForms();
        TableFormFactory::Install();
        area_ = std::make_unique<QMdiArea>();
        area_->resize(800, 600);
        area_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area_.get()));
        MdiHost::SetArea(area_.get());
        main_ = EnsureMainNetlist();
        QString name = QStringLiteral("MAIN");
        SelectNetlist(name);
        State().DocumentOpen = true;
    }
    void TearDown() override {
        Settle();
        State().SuppressPrompts = false;
        main_.reset();
        ResetSharedState();
        MdiHost::SetArea(nullptr);
        area_.reset();
        FormFactories::ClearFactories();
        SettingsStore::SetFolder(QString());
    }

    // Shows the window of `table` and gives its grid the focus; the document is unmodified.
    template <class Window>
    Window* ShowWindow(CTable& table) {
        auto* window = dynamic_cast<Window*>(table.TableForm.get());
        if (!window) return nullptr;
        window->Show();
        grid_ = window->Table();
        QApplication::setActiveWindow(area_.get());
        grid_->setFocus();
        State().DocumentModified = false;
        return window;
    }

    // Runs every queued step (posted messages, keys the window types itself).
    static void Settle() {
        for (int i = 0; i < 200; ++i) QCoreApplication::processEvents();
    }
    QWidget* Focus() {
        return grid_->Editor() ? static_cast<QWidget*>(grid_->Editor())
                               : static_cast<QWidget*>(grid_);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), key, modifiers);
        Settle();
    }
    void Type(const QString& text) {
        for (QChar ch : text) {
            QTest::keyClick(Focus(), ch.toLatin1());
            Settle();
        }
    }
    // Puts the cursor on (row, col) of the grid, which takes the focus.
    void Goto(int row, int col) {
        grid_->SetBookmark(row);
        grid_->SetCol(col);
        grid_->setFocus();
    }
    QString EditorText() {
        return grid_->Editor() ? grid_->Editor()->text() : QStringLiteral("<closed>");
    }
    void ClickSelector(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QHeaderView* header = grid_->verticalHeader();
        const int y = header->sectionViewportPosition(row - 1) + header->sectionSize(row - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, QPoint(5, y));
    }

    std::unique_ptr<QMdiArea> area_;
    std::shared_ptr<CNetList> main_;
    TableGrid* grid_ = nullptr;
};
