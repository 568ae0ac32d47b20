// Every column of every table through the document layer's paths that build rows from a file: a
// document saved and opened again, and a PID file exported and imported into a new document.
#include <gtest/gtest.h>

#include <map>

#include "DistinctRowCells.h"
#include "DocumentTestAccess.h"
#include "PidTestSupport.h"
#include "SessionDocument.h"
#include "TestEnv.h"
#include "document/modPidExport.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/TableDescription.h"

namespace {

using distinctrow::Kept;

class TableColumnsTest : public ModelTest {
protected:
    // A document with a value of its own in every cell of every table: two rows (the test
    // parameters their fifteen), the manual netlists on a manual netlist of their own, every
    // option that shows a column on.
    std::map<TableKind, Kept> FillDocument() {
        NewDocument({"MANUAL NETLISTS"});
        GetNetlist("MANUAL NETLISTS")->netlistType = NetlistType::Manual;
        for (const char* option : {"LampPin", "GridLocation", "Switches", "ManualNet"}) {
            State().ParamList().SetVal(QString::fromLatin1(option), Variant(int16_t(1)));
        }
        std::map<TableKind, Kept> kept;
        for (const TableDescription& kind : TableDescription::All()) {
            CTable& table = TableOf(kind.kind);
            distinctrow::Fill(table, kind.kind == TableKind::TestParameters ? 15 : 2);
            kept[kind.kind] = distinctrow::Cells(table);
        }
        return kept;
    }

    static CTable& TableOf(TableKind kind) {
        const std::shared_ptr<CNetList> netlist =
            kind == TableKind::Code ? GetNetlist("MANUAL NETLISTS") : State().MainNetlist();
        return *netlist->GetTable(int16_t(kind));
    }

    // A new document in place of the one before.
    static void FreshDocument() {
        DocumentTestAccess::OpenEmpty();
        HeadlessMainWindow::Installed().Clear();
    }

    // What each table lost of the cells `kept` holds, of the columns `carried`.
    static std::string Lost(const std::map<TableKind, Kept>& kept,
                            const std::function<bool(const TableColumn&)>& carried) {
        std::string lost;
        for (const auto& [kind, before] : kept) {
            const std::string table = distinctrow::Lost(before, TableOf(kind), carried);
            if (table.empty()) continue;
            lost += TableDescription::Of(kind).caption.toStdString() + ":\n" + table + "\n";
        }
        return lost;
    }
};

TEST_F(TableColumnsTest, SavedAndOpenedEveryStoredColumnComesBack) {
    const std::map<TableKind, Kept> kept = FillDocument();
    const QString path = TestEnv::NewTempDir() + QStringLiteral("/columns.qvf");
    ASSERT_TRUE(WriteDocument(path));
    FreshDocument();
    State().ParamList().LoadFilePropertyParameters();
    ASSERT_TRUE(ReadDocument(path));
    // A column written as the row's number holds that number once opened.
    EXPECT_EQ(Lost(kept, [](const TableColumn& c) { return c.fieldKind && !c.rowNumber; }), "");
}

TEST_F(TableColumnsTest, ExportedAndImportedEveryColumnOfThePidLineComesBack) {
    const std::map<TableKind, Kept> kept = FillDocument();
    const QString path = TestEnv::NewTempDir() + QStringLiteral("/columns.pid");
    ASSERT_TRUE(WritePidFile(path));
    FreshDocument();
    NewDocument();
    ASSERT_TRUE(pidtest::ReadPidFileUnasked(path));
    EXPECT_EQ(Lost(kept, [](const TableColumn& c) { return c.pidField > 0; }), "");
}

}  // namespace
