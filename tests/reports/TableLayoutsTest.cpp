/*
 * Checks the fifteen table reports' printed layouts against fixed expectations, with positions in
 * twips. The kLayouts table drives the first test, which takes each layout in turn. For each it
 * fills the table with numbered text cells, previews the report and checks the title, the
 * captions, the underline rules, where the first row sits, the row order across pages and the page
 * count. The remaining tests each cover one layout's special case: an empty table, a short table,
 * two-decimal formatting, blanked repeated netlist names, a smaller font and the header's document
 * path. All of them read the last preview the fixture recorded.
 */
#include <gtest/gtest.h>

#include "HeadlessWindows.h"
#include "ReportTestSupport.h"
#include "model/CCodeTable.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "reports/modReportFrame.h"
#include "reports/rptTableReport.h"

namespace {

// One printed column: its caption text, the grid column its field prints, and its width, which is
// both the caption's and the underline's width.
struct Column {
    const char* caption;
    int arrayColumn;
    int width;
};
// One report as it must print: the table index passed to GetTable, the form class name (used only
// as the trace label), the page title in lblHeader3, the document caption, and how many page
// columns ("across") share a page, 1 or 2.
struct LayoutCase {
    int tableIndex;
    const char* className;
    const char* title;
    const char* caption;
    int across;
    std::vector<Column> columns;
};

// The fifteen layouts as the reports must print them.
const LayoutCase kLayouts[] = {
    {1,
     "rptGroupTable",
     "Groups",
     "Group Table Report",
     1,
     {{"Group", 0, 1800}, {"Connector", 1, 1800}, {"Pin", 2, 1800}, {"Color(s)", 3, 1800}}},
    {2,
     "rptFixtureTable",
     "Fixture Connections",
     "FixtureTable Report",
     2,
     {{"Test Point", 0, 990}, {"Connector   ", 1, 1800}, {"Pin", 2, 1800}}},
    {3,
     "rptConnectorTable",
     "Connectors",
     "Connector Table Report",
     1,
     {{"Connector", 0, 1800},
      {"Pins Qty", 1, 810},
      {"Switches Qty", 2, 1260},
      {"Lamp Board", 3, 1260},
      {"Lamp Point", 4, 1260},
      {"Grid", 5, 1800}}},
    {4,
     "rptColorTable",
     "Wire Colors",
     "Color Table Report",
     2,
     {{"Number", 0, 900}, {"Color(s)", 1, 1800}}},
    {5,
     "rptWireTable",
     "Wires",
     "Wire Table Report",
     2,
     {{"Wire", 0, 1800}, {"Color(s)", 1, 1800}}},
    {6,
     "rptPinTable",
     "Pins",
     "PinTable Report",
     1,
     {{"Connector", 0, 1800}, {"Pin", 1, 1800}, {"Wire", 2, 1800}, {"Test Point", 3, 990}}},
    {7,
     "rptSpliceTable",
     "Splices",
     "Splice Table Report",
     2,
     {{"Number", 0, 810}, {"Wire", 1, 1800}}},
    {8,
     "rptComponentTable",
     "Components",
     "ComponentTable Report",
     1,
     {{"Type", 0, 1440},
      {"Number", 1, 720},
      {"Wire 1", 2, 1800},
      {"Wire 2", 3, 1800},
      {"Parameter", 7, 990}}},
    {9,
     "rptMessageTable",
     "Messages",
     "Message Table Report",
     1,
     {{"Number", 0, 810}, {" Message", 1, 9810}}},
    {10,
     "rptTestParameterTable",
     "Component Parameters",
     "Test Parameter Table Report",
     1,
     {{"  Number  ", 0, 900},
      {" Test Voltage ", 1, 1170},
      {" Test Current ", 2, 1170},
      {"Threshhold 1", 3, 1170},
      {"Threshhold 2", 4, 1170}}},
    {11,
     "rptSequenceTable",
     "Sequence",
     "Sequence Table Report",
     1,
     {{"Number", 0, 810},
      {"Command", 1, 1800},
      {"Parameter", 2, 1800},
      {"Description/Notes/Message", 3, 5940}}},
    {12,
     "rptSwitchesTable",
     "Switches",
     "Switches Table Report",
     2,
     {{"Connector", 0, 1800}, {"Switch Name", 1, 1800}}},
    {13,
     "rptSystemSequence",
     "Sequence Instruction List",
     "Instruction List Table Report",
     1,
     {{"Command", 0, 1800},
      {"Type 1", 1, 630},
      {"Type 2", 2, 630},
      {"Low Value", 3, 990},
      {"High Value", 4, 990},
      {"Description", 5, 3780},
      {"Version", 6, 810}}},
    {14,
     "rptReverseTable",
     "Reversible Pairs",
     "Reverse Table Report",
     1,
     {{"Number", 0, 900},
      {"Connector 1", 1, 1800},
      {"Pin 1", 2, 1800},
      {"Connector 2", 3, 1800},
      {"Pin 2", 4, 1800}}},
    {15,
     "rptCodeTable",
     "Manual Netlists",
     "Manual Netlists",
     1,
     {{"Netlist", 0, 1800}, {"Command", 1, 1170}, {"Parameter(s)", 2, 1440}, {"Notes", 3, 5850}}},
};

// Fixture helpers shared by every test: fill a grid, preview it, and collect printed field texts.
class TableLayoutsTest : public ReportTest {
protected:
    // Row r, column c holds "r.c" (a text, so that no format changes it).
    static void FillNumbered(CTable& table, int rows) {
        // Resizes the grid to the requested row count and keeps the table's own column count, so
        // every layout gets exactly its own columns.
        table.ReDimGrid(int16_t(rows), table.gridColumns);
        // Rows are numbered from 1 and columns from 0, so row 3, column 2 holds "R3C2".
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < table.gridColumns; ++c)
                table.gridarray.Set(r, c, Variant(QStringLiteral("R%1C%2").arg(r).arg(c)));
    }
    // Each preview appends an output, and this returns the newest one's document, so the result
    // belongs to the latest PreviewTableReport call.
    const ReportDocument& Preview(CTable& table) {
        PreviewTableReport(&table, 1);
        return output_.outputs.back().document;
    }
    // Every detail text of a field name, page after page in laid-out order.
    static QStringList FieldTexts(const ReportDocument& document, const QString& name) {
        QStringList texts;
        for (const ReportPage& page : document.pages)
            for (const ReportText& text : page.texts)
                if (text.name == name) texts << text.text;
        return texts;
    }
};

// Collects text by name (lblCaptionN, txtFieldN), where N is the 1-based position in Column order,
// not the array column.
TEST_F(TableLayoutsTest, EveryLayoutPrintsItsTitleCaptionsAndRowsInOrder) {
    const int kRows = 100;  // across page breaks in every layout
    for (const LayoutCase& layout : kLayouts) {
        SCOPED_TRACE(layout.className);
        CTable* table = main_->GetTable(int16_t(layout.tableIndex));
        ASSERT_NE(table, nullptr);
        FillNumbered(*table, kRows);
        std::shared_ptr<IReportForm> form = CreateReportForm(*table);
        // The form made for the table must be a rptTableReport, or the layout checks below would
        // test some other form.
        auto* report = dynamic_cast<rptTableReport*>(form.get());
        ASSERT_NE(report, nullptr);

        const ReportDocument& document = Preview(*table);
        EXPECT_EQ(document.caption, layout.caption);
        const ReportPage& first = document.pages.at(0);
        EXPECT_EQ(Label(first, "lblHeader3"), layout.title);

        // Captions at 1,080 from the left margin with 180-twip gaps, underlined at 1,350;
        // two-up layouts repeat them 5,400 twips to the right.
        int left = 0;
        // Each caption starts 180 twips past the previous one's end, so the Groups layout puts its
        // four captions at x = 0, 1980, 3960 and 5940.
        for (std::size_t n = 0; n < layout.columns.size(); ++n) {
            const Column& column = layout.columns[n];
            std::vector<const ReportText*> captions =
                Named(first, QStringLiteral("lblCaption%1").arg(n + 1));
            // A two-up layout must show each caption exactly twice, once per page column.
            ASSERT_EQ(int(captions.size()), layout.across) << column.caption;
            for (int copy = 0; copy < layout.across; ++copy) {
                // The second copy is shifted 5400 twips, so Fixture's "Test Point" sits at x 0 and
                // again at x 5400.
                const int x = left + copy * 5400;
                EXPECT_EQ(captions[std::size_t(copy)]->text, column.caption);
                EXPECT_EQ(captions[std::size_t(copy)]->rect, QRect(x, 1080, column.width, 270));
                EXPECT_EQ(captions[std::size_t(copy)]->font, ReportFont::Arial(9));
                EXPECT_EQ(captions[std::size_t(copy)]->alignment, Qt::AlignHCenter);
                EXPECT_NE(std::find(first.rules.begin(), first.rules.end(),
                                    QLine(x, 1350, x + column.width, 1350)),
                          first.rules.end());
            }
            // The first row's field under the caption, with the cell of its array column.
            std::vector<const ReportText*> fields =
                Named(first, QStringLiteral("txtField%1").arg(n + 1));
            ASSERT_FALSE(fields.empty());
            EXPECT_EQ(fields[0]->rect.left(), left);
            EXPECT_EQ(fields[0]->rect.top(), 1410);
            // A field prints the cell of its array column, not its position: the Components
            // layout's fifth field, "Parameter", shows "R1C7".
            EXPECT_EQ(fields[0]->text, QStringLiteral("R1C%1").arg(column.arrayColumn));
            left += column.width + 180;
        }

        // Every row once, in array order, nothing after the last.
        QStringList expected;
        for (int r = 1; r <= kRows; ++r) expected << QStringLiteral("R%1C0").arg(r);
        EXPECT_EQ(FieldTexts(document, "txtField1"), expected);
        // The Splices layout uses 285-twip bands; every other layout uses 270.
        const int band = layout.tableIndex == 7 ? 285 : 270;
        // Rows fit between the first band's top (1410) and 14400: 12990 / 270 gives 48, and 12990
        // / 285 gives 45.
        const int perColumn = (14400 - 1410) / band;
        const int perPage = perColumn * layout.across;
        // Pages are rounded up: 100 rows need 3 pages at 48 per page, 2 pages at 96 (two-up), and
        // 2 for Splices at 90.
        EXPECT_EQ(int(document.pages.size()), (kRows + perPage - 1) / perPage);
        // The row after a full column: the next page column, or the top of the next page.
        const ReportPage& next = layout.across == 2 ? first : document.pages.at(1);
        std::vector<const ReportText*> fields = Named(next, "txtField1");
        // In a two-up layout, row 49 (perColumn + 1) is field index 48 on the first page and
        // starts the right-hand column at x 5400; in one-up it is the second page's first field.
        const std::size_t index = layout.across == 2 ? std::size_t(perColumn) : 0;
        ASSERT_GT(fields.size(), index);
        EXPECT_EQ(fields[index]->text, QStringLiteral("R%1C0").arg(perColumn + 1));
        EXPECT_EQ(fields[index]->rect.topLeft(), QPoint(layout.across == 2 ? 5400 : 0, 1410));
    }
}

TEST_F(TableLayoutsTest, TableWithoutRowsGivesAHeaderOnlyPage) {
    // Nothing is filled here, so the page carries only the header, and the title still prints.
    const ReportDocument& document = Preview(*main_->PinTable);
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_TRUE(Named(document.pages[0], "txtField1").empty());
    EXPECT_EQ(Label(document.pages[0], "lblHeader3"), "Pins");
}

TEST_F(TableLayoutsTest, ThreeRowsGiveExactlyThreeBands) {
    FillNumbered(*main_->ConnectorTable, 3);
    const ReportDocument& document = Preview(*main_->ConnectorTable);
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(FieldTexts(document, "txtField1"), QStringList({"R1C0", "R2C0", "R3C0"}));
    std::vector<const ReportText*> fields = Named(document.pages[0], "txtField1");
    // The third band's top is 1410 + 2 × 270 = 1950, and its width is the Connector column's 1800.
    EXPECT_EQ(fields[2]->rect, QRect(0, 1410 + 2 * 270, 1800, 270));
    EXPECT_EQ(fields[2]->font, ReportFont::Arial(8.25));
}

TEST_F(TableLayoutsTest, TestParametersPrintTwoDecimalsRightAligned) {
    CTestParameterTable& table = *main_->TestParameterTable;
    // Mixes texts, a double and an int16, so formatting is checked on each kind of cell.
    Fill(table, {{"7", 5.0, "12.5", "N/A", ""}, {Variant(int16_t(3)), "0.125", "-2", "1E2", "x"}});
    const ReportDocument& document = Preview(table);
    const ReportPage& page = document.pages.at(0);
    // Column 0 unformatted; columns 1 to 4 through "0.00", a text that is no number unchanged.
    const std::pair<const char*, QStringList> expected[] = {
        {"txtField1", {"7", "3"}},         {"txtField2", {"5.00", "0.13"}},
        {"txtField3", {"12.50", "-2.00"}}, {"txtField4", {"N/A", "100.00"}},
        {"txtField5", {"", "x"}},
    };
    // With "0.00", 0.125 prints as "0.13" and "1E2" as "100.00"; "N/A", "x" and an empty cell
    // print as they are.
    for (const auto& [name, texts] : expected) EXPECT_EQ(FieldTexts(document, name), texts) << name;
    for (int n = 2; n <= 5; ++n) {
        const ReportText* field = Named(page, QStringLiteral("txtField%1").arg(n)).at(0);
        EXPECT_EQ(field->alignment, Qt::AlignRight);
        EXPECT_EQ(field->rect.width(), 810);
        // Fields start after the 900-wide Number column plus its 180 gap, so they sit at x 1080,
        // 2430, 3780 and 5130, each 810 wide, narrower than its 1170 caption.
        EXPECT_EQ(field->rect.left(), 900 + 180 + (n - 2) * (1170 + 180));
    }
}

TEST_F(TableLayoutsTest, ManualNetlistsLeaveRepeatedNetlistNamesBlank) {
    CCodeTable& code = *main_->CodeTable;
    // A name is blanked only when it equals the row just before it, and the match is
    // case-sensitive: "A" after "B" prints again, and "a" after "A" prints.
    Fill(code, {{"A", "NET", "1"}, {"A", "UNC"}, {"B", "NET"}, {"A", "NET"}, {"a", "NET"}});
    EXPECT_EQ(FieldTexts(Preview(code), "txtField1"), QStringList({"A", "", "B", "A", "a"}));
    // The other fields are filled on every row.
    EXPECT_EQ(FieldTexts(output_.outputs.back().document, "txtField2"),
              QStringList({"NET", "UNC", "NET", "NET", "NET"}));

    // An empty first netlist cell stays empty.
    Fill(code, {{"", "NET"}, {"B", "NET"}});
    // A blank first netlist cell prints blank; the next row's "B" differs from it and prints.
    EXPECT_EQ(FieldTexts(Preview(code), "txtField1"), QStringList({"", "B"}));
}

TEST_F(TableLayoutsTest, SwitchNameFieldIsSmaller) {
    Fill(*main_->SwitchesTable, {{"J1", "SW1"}});
    const ReportPage& page = Preview(*main_->SwitchesTable).pages.at(0);
    EXPECT_EQ(Named(page, "txtField1").at(0)->font, ReportFont::Arial(8.25));
    // In the Switches layout only the Switch Name field uses the smaller 7.5-point font; Connector
    // keeps 8.25.
    EXPECT_EQ(Named(page, "txtField2").at(0)->font, ReportFont::Arial(7.5));
}

TEST_F(TableLayoutsTest, WiresLayoutPrintsThePathWithoutExtension) {
    Fill(*main_->WireTable, {{"W1", "RED"}});
    EXPECT_EQ(Label(Preview(*main_->WireTable).pages.at(0), "lblHeader4"),
              "/home/user/Quarvel Data/HARNESS");
}

}  // namespace
