// The test-table windows in the real main window, driven by keys as a user drives them.
#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include "ShellTestSupport.h"
#include "document/modOpenClose.h"
#include "editors/test/frmCodeTable.h"
#include "model/CCodeTable.h"
#include "model/CNetList.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "model/modNetlists.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

namespace {

class TestWindowsInMainWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        QString path = CopyFixture("empty.qvf", "TESTS.qvf");
        OpenDocument(path, false);
        ASSERT_TRUE(State().DocumentOpen);
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        QApplication::setActiveWindow(&W());
    }
    QWidget* Focus(TableGrid* grid) {
        return grid->Editor() ? static_cast<QWidget*>(grid->Editor()) : static_cast<QWidget*>(grid);
    }
    void Keys(TableGrid* grid, const QString& text) {
        for (QChar ch : text) QTest::keyClick(Focus(grid), ch.toLatin1());
    }
    void Key(TableGrid* grid, Qt::Key key) { QTest::keyClick(Focus(grid), key); }
};

TEST_F(TestWindowsInMainWindow, AManualNetlistRowTypedByKeysIsStoredAndRegrouped) {
    QString name = kManualNetlistName;
    ASSERT_TRUE(W().AddNetlist(name));
    std::shared_ptr<CNetList> manual = GetNetlist(kManualNetlistName);
    ASSERT_NE(manual, nullptr);
    manual->netlistType = 1;  // as a document or an import marks it
    QString again = kManualNetlistName;
    ASSERT_TRUE(SelectNetlist(again));
    CCodeTable& codes = *manual->CodeTable;
    codes.ReDimGrid(2, codes.gridColumns);
    codes.AddRecord_v1(1, "A", "BLK", "1", "", 0, int16_t(manual->netlistIndex()));
    codes.AddRecord_v1(2, "B", "RES", "2", "", 0, int16_t(manual->netlistIndex()));

    // The manual tab shows its Manual Netlists window.
    auto* window = dynamic_cast<frmCodeTable*>(codes.TableForm.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    TableGrid* grid = window->Table();
    window->SetFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);  // Add
    ASSERT_EQ(grid->AddNewState(), TableGrid::AddNew::On);
    Keys(grid, "A");
    Key(grid, Qt::Key_Tab);
    Keys(grid, "RES");
    Key(grid, Qt::Key_Tab);
    Keys(grid, "1 2");
    Key(grid, Qt::Key_Return);  // Enter moves on as Tab does
    EXPECT_EQ(grid->Col(), 3);
    Key(grid, Qt::Key_Return);  // past the last column: the row is stored
    ASSERT_EQ(codes.gridarray.RowCount(), 3);
    const QStringList expected = {"A BLK 1", "A RES 1 2", "B RES 2"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(codes.gridarray.At(r, 0).ToString() + " " + codes.gridarray.At(r, 1).ToString() +
                      " " + codes.gridarray.At(r, 2).ToString(),
                  expected[r - 1]);
    }
    EXPECT_FALSE(State().EditingInProcess);
    EXPECT_TRUE(IsModified());
}

}  // namespace
