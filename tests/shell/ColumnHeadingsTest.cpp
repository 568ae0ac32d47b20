// The headings the program's table windows show: those their table's kind lists for each
// record-array column, whatever order the window shows its columns in and whichever it hides.
#include "ShellTestSupport.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/TableGrid.h"

namespace {

class TableWindowHeadings : public ShellTest {};

TEST_F(TableWindowHeadings, EveryWindowShowsItsTableKindsHeadingsByArrayColumn) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("all_records.qvf"));
    for (int16_t index = 1; index <= 15; ++index) {
        SCOPED_TRACE(CTable::CaptionOf(index).toStdString());
        // The first netlist that has the kind (the manual netlists hold the Manual Netlists).
        CTable* table = nullptr;
        for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
            if ((table = netlist->GetTable(index))) break;
        }
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Headings().Count(), table->gridColumns);
        auto* window = dynamic_cast<TableEditorWindow*>(TableFormOf(table));
        ASSERT_NE(window, nullptr);
        const GridModel& model = window->Grid()->Model();
        for (int section = 0; section < model.columnCount(); ++section) {
            const int arrayColumn = model.Columns().at(section).arrayColumn;
            if (arrayColumn < 0) continue;  // a column over no array column has its own heading
            EXPECT_EQ(model.headerData(section, Qt::Horizontal).toString(),
                      table->Headings().Shown(arrayColumn))
                << "column " << section;
        }
    }
}

}  // namespace
