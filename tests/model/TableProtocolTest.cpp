/*
 * Tests the protocol shared by the fifteen kinds of netlist table. It checks each kind's shape,
 * the TableDescription registry that the netlist uses to make and find tables, and how each kind's
 * columns map onto document record fields for every version read. It also checks sample field
 * definitions, ReDimGrid, CheckField on undefined columns and Destroy. HookTable, a small CTable
 * subclass, records each field-rule call so the order and options of CheckRecord's field loop and
 * row rule can be traced.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/TableDescription.h"

namespace {

class TableProtocolTest : public ModelTest {};

// The expected shape of one table kind; sequenceColumn is -1 when a kind has no such column.
struct Family {
    int16_t tableIndex;
    int16_t recordIndex;
    int16_t columns;
    int fieldDefs;
    bool checks;
    int sequenceColumn;
};

TEST_F(TableProtocolTest, EveryTableOfTheFamily) {
    std::shared_ptr<CNetList> main = NewDocument();
    // Table 11 runs no checks, and table 12's sequence column is 3 although it has four field
    // definitions. Table 13 has record index 0, no definitions, no checks and no sequence column.
    const Family family[] = {
        {1, 70, 7, 5, true, 5},   {2, 10, 7, 3, true, 3},    {3, 20, 8, 6, true, 6},
        {4, 40, 5, 2, true, 2},   {5, 30, 5, 3, true, 3},    {6, 60, 6, 4, true, 4},
        {7, 110, 4, 2, true, 2},  {8, 50, 10, 8, true, 8},   {9, 80, 4, 2, true, 2},
        {10, 90, 7, 5, true, 5},  {11, 130, 7, 5, false, 5}, {12, 120, 5, 4, true, 3},
        {13, 0, 7, 0, false, -1}, {14, 100, 7, 5, true, 5},  {15, 160, 6, 4, true, 4},
    };
    for (const Family& f : family) {
        CTable* table = main->GetTable(f.tableIndex);
        ASSERT_NE(table, nullptr) << f.tableIndex;
        EXPECT_EQ(table->TableIndex, f.tableIndex);
        EXPECT_EQ(table->RecordIndex, f.recordIndex) << f.tableIndex;
        EXPECT_EQ(table->gridColumns, f.columns) << f.tableIndex;
        EXPECT_EQ(table->gridarray.ColumnCount(), f.columns) << f.tableIndex;
        EXPECT_EQ(table->gridarray.RowCount(), 0) << f.tableIndex;
        EXPECT_EQ(table->FieldDefs.Count(), f.fieldDefs) << f.tableIndex;
        EXPECT_EQ(table->HasChecks(), f.checks) << f.tableIndex;
        EXPECT_EQ(table->SequenceColumn(), f.sequenceColumn) << f.tableIndex;
        // Where a sequence column exists, the netlist column follows it directly; otherwise both
        // are -1.
        EXPECT_EQ(table->NetlistColumn(), f.sequenceColumn < 0 ? -1 : f.sequenceColumn + 1);
        // Each table points back to the document that made it.
        EXPECT_EQ(table->netlist(), main.get());
    }
}

// The kinds are described in TableIndex order, and what a netlist makes and finds by an index is
// what the description of that index says.
TEST_F(TableProtocolTest, EachKindIsDescribedOnceAndReadByTheNetlist) {
    std::shared_ptr<CNetList> main = NewDocument();
    // Indices run from 1 to kCount, so 0 and kCount + 1 find no description.
    EXPECT_EQ(TableDescription::Of(0), nullptr);
    EXPECT_EQ(TableDescription::Of(TableDescription::kCount + 1), nullptr);
    int16_t index = 0;
    // All() yields kinds in index order, which is why the counter matches each kind's Index().
    for (const TableDescription& kind : TableDescription::All()) {
        SCOPED_TRACE(kind.caption.toStdString());
        ++index;
        EXPECT_EQ(kind.Index(), index);
        EXPECT_EQ(TableDescription::Of(index), &kind);
        CTable* table = main->GetTable(index);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(&table->Description(), &kind);
        // The slot in the netlist holds the same table that GetTable returns for that index.
        EXPECT_EQ(kind.slot(*main).MadeTable(), table);
        EXPECT_EQ(table->RecordIndex, kind.recordIndex);
        EXPECT_EQ(table->Caption(), kind.caption);
        EXPECT_EQ(kind.headings.Count(), table->gridColumns);
        // make() builds a new table of the kind, apart from the document's own.
        EXPECT_EQ(kind.make()->TableIndex, index);
    }
}

// Each kind's columns are described in array-column order, one a column, and their fields make
// the records of the document file: every version the reader takes, field for field, with no
// field missing or taken twice.
TEST_F(TableProtocolTest, TheColumnsMakeTheDocumentRecords) {
    std::shared_ptr<CNetList> main = NewDocument();
    struct Records {
        TableKind kind;
        int16_t written;
        const char* version1;
        const char* version2;  // "" where the version is not read
    };
    // Each letter is one record field's kind, in file order; written is the version saved, and ""
    // marks a version that is not read. Wires, for example, read "itt" for version 1 and "ittt"
    // for version 2, and write version 2.
    const Records records[] = {
        {TableKind::Groups, 2, "itttt", "ittttt"}, {TableKind::Fixture, 1, "ittt", ""},
        {TableKind::Connectors, 1, "ithhhht", ""}, {TableKind::Colors, 2, "iht", "iht"},
        {TableKind::Wires, 2, "itt", "ittt"},      {TableKind::Pins, 1, "ittt", ""},
        {TableKind::Splices, 1, "iht", ""},        {TableKind::Components, 1, "ithtthhht", ""},
        {TableKind::Messages, 1, "iht", ""},       {TableKind::TestParameters, 1, "ihdddd", ""},
        {TableKind::Sequence, 1, "ihtttt", ""},    {TableKind::Switches, 1, "ittt", ""},
        {TableKind::SequenceList, 0, "", ""},      {TableKind::Reversible, 1, "ihtttt", ""},
        {TableKind::Code, 1, "itttt", ""},
    };
    for (const Records& r : records) {
        const TableDescription& kind = TableDescription::Of(r.kind);
        SCOPED_TRACE(kind.caption.toStdString());
        // A kind describes exactly as many columns as its table's grid holds.
        ASSERT_EQ(int(kind.columns.size()), main->GetTable(kind.Index())->gridColumns);
        ASSERT_LE(int(kind.columns.size()), TableDescription::kMaxColumns);
        for (std::size_t c = 0; c < kind.columns.size(); ++c) {
            EXPECT_EQ(kind.columns[c].column, int(c));
        }
        EXPECT_EQ(kind.recordVersion, r.written);
        EXPECT_EQ(kind.RecordFields(1), r.version1);
        EXPECT_EQ(kind.RecordFields(2), r.version2);
        // Only versions 1 and 2 are ever read.
        EXPECT_FALSE(kind.ReadsVersion(0));
        EXPECT_FALSE(kind.ReadsVersion(3));
        for (int16_t version = 1; version <= 2; ++version) {
            if (!kind.ReadsVersion(version)) continue;
            const std::string_view fields = kind.RecordFields(version);
            // Each field is one column's, of that column's kind.
            std::vector<int> owners(fields.size(), 0);
            for (const TableColumn& column : kind.columns) {
                // FieldsOf gives a column's position in that version's record, or a negative value
                // when the column is not stored in that version.
                const int field = kind.FieldsOf(version)[column.column];
                if (field < 0) continue;
                ASSERT_LT(std::size_t(field), fields.size());
                EXPECT_EQ(fields[std::size_t(field)], column.fieldKind);
                ++owners[std::size_t(field)];
            }
            // Every field must be claimed exactly once: a 0 means a field is left unfilled, and a
            // 2 means two columns read the same field.
            EXPECT_EQ(owners, std::vector<int>(fields.size(), 1)) << "version " << version;
        }
    }
}

TEST_F(TableProtocolTest, FieldDefinitionsOfTheSkeletons) {
    // A few columns of the family, kind/required/length/limits/caps.
    CConnectorTable connectors;
    const CFieldDef* pins = connectors.FieldDef(CConnectorTable::colPins);
    EXPECT_EQ(pins->eFieldType, CFieldDef::Integer);
    EXPECT_EQ(pins->MaxValue, Variant(int16_t(999)));
    EXPECT_EQ(connectors.FieldDef(CConnectorTable::colGrid)->Length, 6);
    // The connector's sequence column has no definition, so FieldDef answers nullptr.
    EXPECT_EQ(connectors.FieldDef(CConnectorTable::colSequence), nullptr);
    CComponentTable components;
    EXPECT_EQ(components.FieldDef(CComponentTable::colValue)->MaxValue, Variant(int16_t(32767)));
    CTestParameterTable parameters;
    EXPECT_TRUE(parameters.FieldDef(0)->ReadOnly());
    EXPECT_EQ(parameters.FieldDef(2)->MinValue, Variant(0.04));
    CSequenceTable sequence;
    EXPECT_EQ(sequence.FieldDef(CSequenceTable::colCommand)->CapsType, -1);
    CSwitchesTable switches;
    EXPECT_EQ(switches.FieldDef(3)->eFieldType, 0);
    EXPECT_EQ(switches.FieldDef(0)->Length, 6);
    CMessageTable messages;
    EXPECT_EQ(messages.FieldDef(CMessageTable::colMessage)->Length, 80);
    // The message table's label array has four columns and starts with no rows.
    EXPECT_EQ(messages.plabelarray.ColumnCount(), 4);
    EXPECT_EQ(messages.plabelarray.RowCount(), 0);
    CFixtureTable fixture;
    EXPECT_FALSE(fixture.gridMain);
}

TEST_F(TableProtocolTest, ReDimGridKeepsTheOverlap) {
    CSpliceTable splices;
    ASSERT_TRUE(splices.ReDimGrid(3, splices.gridColumns));
    for (int16_t r = 1; r <= 3; ++r) {
        // AddRecord_v1 stores the wire text trimmed, so " W1 " is kept as "W1".
        ASSERT_TRUE(splices.AddRecord_v1(r, r, QStringLiteral(" W%1 ").arg(r), r * 10, 0));
    }
    // Growing from 3 to 5 rows keeps rows 1 to 3, and rows 4 and 5 start empty.
    ASSERT_TRUE(splices.ReDimGrid(5, splices.gridColumns));
    EXPECT_EQ(splices.gridarray.RowCount(), 5);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(splices.gridarray.At(r, 0), Variant(int16_t(r)));
        EXPECT_EQ(splices.gridarray.At(r, 1), Variant(QStringLiteral("W%1").arg(r)));
        EXPECT_EQ(splices.gridarray.At(r, 2), Variant(int32_t(r * 10)));
        EXPECT_EQ(splices.gridarray.At(r, 3), Variant(int16_t(0)));
    }
    EXPECT_TRUE(splices.gridarray.At(4, 1).IsEmpty());
    // Shrinking both rows and columns keeps the cells that lie in both shapes.
    ASSERT_TRUE(splices.ReDimGrid(2, 3));
    EXPECT_EQ(splices.gridColumns, 3);
    EXPECT_EQ(splices.gridarray.At(2, 1), Variant(QStringLiteral("W2")));
    // A negative row count is refused.
    EXPECT_FALSE(splices.ReDimGrid(-1, 3));
    // After the shrink to 2 rows, row 3 is gone.
    EXPECT_FALSE(splices.AddRecord_v1(3, 1, QStringLiteral("W"), 0, 0));  // no such row
    ASSERT_TRUE(splices.ReDimGrid(0, 4));
    EXPECT_EQ(splices.gridarray.RowCount(), 0);
}

TEST_F(TableProtocolTest, CheckFieldWithoutDefinitionAnswersZeroSilently) {
    NewDocument();
    CSpliceTable splices;
    // The strict prompter fails the test on any box.
    EXPECT_EQ(splices.CheckField(CSpliceTable::colSequence, Variant(QStringLiteral("x")), 0), 0);
    // With no field definition for a column, CheckField answers 0 without a box, even with options
    // 0. The same holds for the netlist column and for column 9, which lies past the grid.
    EXPECT_EQ(splices.CheckField(CSpliceTable::colNetlist, Variant(), 0), 0);
    EXPECT_EQ(splices.CheckField(9, Variant(), 0), 0);
    CSequenceTable sequence;
    // Column 0 of the sequence table also has no definition of its own here.
    EXPECT_EQ(sequence.CheckField(0, Variant(QStringLiteral("x")), 0), 0);
}

TEST_F(TableProtocolTest, DestroyBreaksTheReferencesAndMayRunTwice) {
    std::shared_ptr<CNetList> main = NewDocument();
    CWireTable* wires = main->WireTable.get();
    // Destroy drops the field definitions, the link to the netlist and the grid columns.
    wires->Destroy();
    EXPECT_TRUE(wires->IsDestroyed());
    EXPECT_EQ(wires->FieldDefs.Count(), 0);
    EXPECT_EQ(wires->netlist(), nullptr);
    EXPECT_EQ(wires->gridarray.ColumnCount(), 0);
    // A second Destroy leaves the table destroyed and runs without trouble.
    wires->Destroy();
    EXPECT_TRUE(wires->IsDestroyed());
}

// A table of three text columns whose rules use the protocol's hooks the way the pin and
// colour tables do: a warning that does not end the row check, a value of another column of
// the edited row handed on, and a rule across the row.
class HookTable : public CTable {
public:
    // The three text definitions are static and shared, so every HookTable uses the same
    // definition list.
    HookTable() : CTable(TableKind::Pins, 4) {
        static const FieldDefList::Kind kDefinitions{
            NewFieldDef(CFieldDef::Text, true, 12),
            NewFieldDef(CFieldDef::Text, true, 12),
            NewFieldDef(CFieldDef::Text, false, 12),
        };
        FieldDefs.Share(kDefinitions);
    }
    // Each FieldRules call appends "column:optData3", so the test can see which columns were
    // checked and what extra value reached them.
    QStringList seen;

protected:
    void FieldRules(FieldCheck& check) override {
        VariantError e;
        seen << QStringLiteral("%1:%2").arg(check.fld).arg(check.optData3.ToString(&e));
        if (check.fld == 1 && check.fldData.ToString(&e) == QStringLiteral("DUP")) {
            // A lowered options value keeps this warning from showing a box.
            check.options = 1;  // a warning: no box
            check.code = 113;
        }
        if (check.fld == 2 && check.fldData.ToString(&e) == QStringLiteral("BAD")) check.code = 70;
    }
    // Each column of the edited row goes through CheckField with column 1's text as the last
    // argument, which FieldRules then sees as optData3.
    int32_t CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) override {
        return CheckField(column, Variant(text), check.options, check.optData1, check.optData2,
                          Variant(check.Text(1)));
    }
    // Refusing every store keeps the test on the checks alone.
    bool StoreRow(int16_t, const RowCells&, RowLimitRefusals::Gathering*) override { return false; }
    // Only codes other than 0 and the warning 113 stop the field loop, so a row that holds DUP
    // goes on to its next column.
    bool EndsRowCheck(int32_t code) const override { return code != 0 && code != 113; }
    // The rule across the row flags column 0 whenever its text is "ROW".
    void RecordRules(RecordCheck& check) override {
        if (check.Text(0) == QStringLiteral("ROW")) {
            check.errCol = 0;
            check.code = 11;
        }
    }
};

TEST_F(TableProtocolTest, RowCheckHooks) {
    HookTable table;
    QStringList row = {"A", "DUP", "W"};
    int32_t errCol = -1;
    // The 113 warning is neither returned nor given a column, so errCol keeps its -1.
    EXPECT_EQ(table.CheckRecord(row, errCol, 0), 0);  // the warning neither ends nor fails the row
    EXPECT_EQ(errCol, -1);
    // All three columns received column 1's text, DUP, as their extra value.
    EXPECT_EQ(table.seen, QStringList({"0:DUP", "1:DUP", "2:DUP"}));

    row = QStringList{"A", "DUP", "BAD"};
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Wire Does Not Exist!"), MsgIcon::None,
                              QStringLiteral("VORN Error - 70"));
        // BAD in column 2 ends the row with 70, and errCol names column 2.
        EXPECT_EQ(table.CheckRecord(row, errCol, 0), 70);
        table.Refusals().Show();  // as the window that asked shows them
        EXPECT_EQ(errCol, 2);
    }
    // The rule across the row runs after the loop, also when bit 1 skips it, and shows its box
    // without a field definition.
    row = QStringList{"ROW", "B", "BAD"};
    table.seen.clear();
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              QStringLiteral("Value already Exists! Enter a unique value."),
                              MsgIcon::None, QStringLiteral("VORN Error - 11"));
        // Bit 1 skips the column loop, so seen stays empty, yet the row rule still returns 11 and
        // shows its box when Show runs.
        EXPECT_EQ(table.CheckRecord(row, errCol, 2), 11);
        table.Refusals().Show();  // as the window that asked shows them
    }
    EXPECT_TRUE(table.seen.isEmpty());
    // Options 3 sets both bits: the column loop is skipped and no box is shown, but code 11 is
    // still returned.
    EXPECT_EQ(table.CheckRecord(row, errCol, 3), 11);  // bit 0: no box
}

}  // namespace
