// A netlist pays for a table once the table holds rows or a window shows it: File > Open, a
// click on another tab, File > Save and File > Close make no table of a netlist that has no
// rows in it.
#include <QTest>

#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/widgets/LazyTabBar.h"

namespace {

class NetlistTablesShell : public ShellTest {
protected:
    // "NETLIST:index" of each table of a netlist other than MAIN that was made without rows.
    static QStringList EmptyTablesMade() {
        QStringList made;
        for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
            if (!netlist || netlist == State().MainNetlist()) continue;
            for (int16_t index = 1; index <= 15; ++index) {
                const CTable* table = netlist->MadeTable(index);
                if (table && table->gridarray.RowCount() == 0) {
                    made << netlist->NetlistName() + ":" + QString::number(index);
                }
            }
        }
        return made;
    }
    // Tables of netlists other than MAIN that were made.
    static int TablesMade() {
        int made = 0;
        for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
            if (!netlist || netlist == State().MainNetlist()) continue;
            for (int16_t index = 1; index <= 15; ++index) made += netlist->MadeTable(index) ? 1 : 0;
        }
        return made;
    }
};

}  // namespace

TEST_F(NetlistTablesShell, OnlyTablesWithRowsOrAWindowAreMade) {
    OpenShown("two_variants.qvf", "WIRING.qvf");
    ASSERT_GE(W().TabCount(), 3);
    EXPECT_EQ(EmptyTablesMade(), QStringList());
    EXPECT_GT(TablesMade(), 0);  // the rows the file gives its variants are there

    // The second variant's tab: its windows are looked for, none is made.
    LazyTabBar* tabs = W().TabStrip();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(State().CurrentNetlist()->NetlistName(), W().TabCaption(2));
    EXPECT_EQ(EmptyTablesMade(), QStringList());

    Item("mnuSave")->trigger();
    EXPECT_FALSE(IsModified());
    EXPECT_EQ(EmptyTablesMade(), QStringList());

    // A window asked for makes its table, also an empty one.
    CNetList& shown = *State().CurrentNetlist();
    const int16_t empty = [&] {
        for (int16_t index : {1, 7, 8, 14}) {
            if (shown.TableRowCount(index) == 0) return index;
        }
        return int16_t(0);
    }();
    ASSERT_NE(empty, 0);
    ASSERT_EQ(shown.MadeTable(empty), nullptr);
    ITableForm* form = TableFormOf(shown.GetTable(empty));
    ASSERT_NE(form, nullptr);
    form->Show();
    EXPECT_NE(shown.MadeTable(empty), nullptr);

    Item("mnuClose")->trigger();
    EXPECT_FALSE(OpenState());
}
