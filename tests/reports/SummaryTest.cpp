#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <array>

#include "ReportTestSupport.h"
#include "model/CComponentTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "reports/ReportPainter.h"

namespace {

class SummaryTest : public ReportTest {
protected:
    // The lines a run of the report prints, one text per wire: its nine fields joined by "|"
    // (wire, colour, the first end's place, number and detail, the second end's, the group).
    QStringList Build(bool sort = false) {
        rptSummary& summary = rptSummary::Instance();
        summary.Sort = sort;
        summary.SetSource(&State());
        summary.Run();
        summary.Show(1);
        const ReportDocument& document = output_.outputs.back().document;
        static const int kFields[] = {0, 1, 3, 4, 5, 7, 8, 9, 10};
        std::vector<QStringList> columns;
        for (int field : kFields) {
            QStringList texts;
            for (const ReportPage& page : document.pages)
                for (const ReportText* text : Named(page, QStringLiteral("txtColumn%1").arg(field)))
                    texts << text->text;
            columns.push_back(texts);
        }
        QStringList rows;
        for (qsizetype r = 0; r < columns[0].size(); ++r) {
            QStringList cells;
            for (const QStringList& column : columns) {
                EXPECT_EQ(column.size(), columns[0].size());
                cells << column.value(r);
            }
            rows << cells.join('|');
        }
        return rows;
    }
    void Wires(const QStringList& names) {
        FillColumn(*main_->WireTable, 0, names);
        for (int r = 1; r <= names.size(); ++r) main_->WireTable->gridarray.Set(r, 1, "RED");
    }
    // Pins as connector, pin, wire, test point.
    void Pins(std::initializer_list<std::initializer_list<Variant>> rows) {
        Fill(*main_->PinTable, rows);
    }
};

TEST_F(SummaryTest, EndsAreFoundInPinComponentSpliceOrder) {
    Wires({"W1", "W2", "W3", "W4", "W5", "W6"});
    Pins({{"J1", "1", "W1", "11"},
          {"J2", "1", "W1", "12"},
          {"J3", "1", "W1", "13"},  // a third pin of W1 is not shown
          {"J4", "2", "W2", "14"}});
    // Components as type, number, wire on side 1, wire on side 2.
    Fill(*main_->ComponentTable, {{"RES", "1", "W9", "W2"},
                                  {"X", "2", "W8", "W3"},  // W3 on side 2 of X ...
                                  {"Y", "3", "W3", "W7"},  // ... then side 1 of Y
                                  {"DIODE", "4", "W4", "W4"}});
    Fill(*main_->SpliceTable, {{"7", "W5"}, {"8", "W5"}, {"9", "W5"}, {"7", "W6"}});
    const QStringList expected = {
        // three pins: the first two in table order
        "W1|RED|J1|1|11|J2|1|12|1",
        // a pin, then a component side
        "W2|RED|J4|2|14|RES|1|Side 2|2",
        // side 2 of X above side 1 of Y
        "W3|RED|X|2|Side 2|Y|3|Side 1|3",
        // both sides of one component
        "W4|RED|DIODE|4|Side 1|DIODE|4|Side 2|4",
        // splices with empty detail; W6 shares splice 7 with W5
        "W5|RED|SPLICE|7||SPLICE|8||5",
        "W6|RED|SPLICE|7|||||5",
    };
    EXPECT_EQ(Build(), expected);
}

TEST_F(SummaryTest, GroupsFlowForwardThroughSharedEnds) {
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 3>> pins;  // connector, pin, wire
        QStringList groups;
    };
    const Case cases[] = {
        // A (J1, J2), B (J5, J6), C (J2, J5): C takes 1 from A, then 2 from B
        {"chain broken backwards",
         {{"J1", "1", "A"},
          {"J2", "1", "A"},
          {"J5", "1", "B"},
          {"J6", "1", "B"},
          {"J2", "1", "C"},
          {"J5", "1", "C"}},
         {"1", "2", "2"}},
        // A (J1, J2), B (J2, J3), C (J3, J4): one group
        {"chain forwards",
         {{"J1", "1", "A"},
          {"J2", "1", "A"},
          {"J2", "1", "B"},
          {"J3", "1", "B"},
          {"J3", "1", "C"},
          {"J4", "1", "C"}},
         {"1", "1", "1"}},
        // each wire has one pin only: missing second ends never match
        {"missing ends", {{"J1", "1", "A"}, {"J2", "1", "B"}}, {"1", "2", "3"}},
        // two wires at one pin
        {"same pin at two wires", {{"J1", "1", "A"}, {"J1", "1", "C"}}, {"1", "2", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wires({"A", "B", "C"});
        CPinTable& pins = *main_->PinTable;
        pins.ReDimGrid(int16_t(c.pins.size()), pins.gridColumns);
        for (std::size_t r = 0; r < c.pins.size(); ++r)
            for (int col = 0; col < 3; ++col)
                pins.gridarray.Set(int(r) + 1, col, Variant(c.pins[r][std::size_t(col)]));
        QStringList groups;
        for (const QString& row : Build()) groups << row.section('|', 8, 8);
        EXPECT_EQ(groups, c.groups);
    }
}

TEST_F(SummaryTest, EndsMatchOnlyCellsOfTheSameKind) {
    Wires({"A", "B", "C", "D"});
    // Pin 1 stored as a number at A and C, as a text at B; D's number is a Single of the same
    // value, which is no Long either.
    Pins({{"J1", Variant(int32_t(1)), "A"},
          {"J1", "1", "B"},
          {"J1", Variant(int32_t(1)), "C"},
          {"J1", Variant(1.0f), "D"}});
    QStringList groups;
    for (const QString& row : Build()) groups << row.section('|', 8, 8);
    EXPECT_EQ(groups, QStringList({"1", "2", "1", "3"}));
}

TEST_F(SummaryTest, TwoSidesOfOneComponentShareAGroup) {
    Wires({"W1", "W2", "W3"});
    Fill(*main_->ComponentTable, {{"RES", "1", "W1", "W3"}});
    QStringList rows = Build();
    EXPECT_EQ(rows[0].section('|', 8, 8), "1");
    EXPECT_EQ(rows[1].section('|', 8, 8), "2");  // no end at all
    EXPECT_EQ(rows[2].section('|', 8, 8), "1");
}

TEST_F(SummaryTest, SortByGroupKeepsWireOrderWithinAGroup) {
    Wires({"A", "B", "C", "D"});
    Pins({{"J1", "1", "A"}, {"J2", "1", "B"}, {"J1", "1", "C"}, {"J2", "1", "D"}});
    QStringList order;
    for (const QString& row : Build(true)) order << row.section('|', 0, 0) + row.section('|', 8, 8);
    EXPECT_EQ(order, QStringList({"A1", "C1", "B2", "D2"}));
}

TEST_F(SummaryTest, ReportIsLandscapeWithItsCaptionsAndNineFields) {
    Wires({"W1"});
    Pins({{"J1", "1", "W1", "5"}, {"J2", "3", "W1", "6"}});
    rptSummary& summary = rptSummary::Instance();
    summary.Sort = false;
    summary.SetSource(&State());
    summary.Run();
    summary.Show(1);
    const ReportDocument& document = output_.outputs.at(0).document;
    EXPECT_EQ(document.caption, "Wire Summary (by wire)");
    EXPECT_TRUE(document.landscape);
    QPrinter printer;
    ReportPainter::PreparePrinter(printer, document);
    EXPECT_EQ(printer.pageLayout().fullRect(QPageLayout::Point).size() * 20, QSizeF(15840, 12240));

    const ReportPage& page = document.pages.at(0);
    EXPECT_EQ(Label(page, "lblHeader3"), "Wire Summary");
    EXPECT_EQ(Named(page, "lblHeader3").at(0)->rect, QRect(11160, 0, 3060, 360));
    EXPECT_EQ(Named(page, "lblHeader7").at(0)->rect.left(), 11520);
    EXPECT_EQ(Named(page, "lblPage").at(0)->rect.left(), 12330);
    EXPECT_EQ(Named(page, ReportEngine::kPageCount).at(0)->rect.left(), 13680);
    EXPECT_EQ(Named(page, "lblFrom").at(0)->rect, QRect(3690, 1080, 4500, 270));
    EXPECT_EQ(Named(page, "lblTo").at(0)->rect, QRect(8640, 1080, 4500, 270));
    EXPECT_NE(std::find(page.rules.begin(), page.rules.end(), QLine(0, 990, 14220, 990)),
              page.rules.end());

    struct Field {
        int column;
        int left;
        const char* caption;
        const char* text;
    };
    const Field fields[] = {
        {0, 0, "Wire", "W1"},           {1, 1710, "Color(s)", "RED"},
        {3, 3690, "Conn/Device", "J1"}, {4, 5490, "Pin/Number", "1"},
        {5, 7290, "Fixture/Side", "5"}, {7, 8640, "Conn/Dev", "J2"},
        {8, 10440, "Pin/Number", "3"},  {9, 12240, "Fixture/Side", "6"},
        {10, 13500, "Group", "1"},
    };
    for (const Field& f : fields) {
        const ReportText* caption = Named(page, QStringLiteral("lblCaption%1").arg(f.column)).at(0);
        EXPECT_EQ(caption->text, f.caption);
        EXPECT_EQ(caption->rect.topLeft(), QPoint(f.left, 1440));
        EXPECT_EQ(caption->font, ReportFont::Arial(8));
        const ReportText* field = Named(page, QStringLiteral("txtColumn%1").arg(f.column)).at(0);
        EXPECT_EQ(field->text, f.text);
        EXPECT_EQ(field->rect.topLeft(), QPoint(f.left, 1800));
        EXPECT_EQ(field->font, ReportFont::Arial(8));
    }
}

TEST_F(SummaryTest, NetlistWithoutWiresPrintsOnlyTheHeader) {
    rptSummary& summary = rptSummary::Instance();
    summary.SetSource(&State());
    summary.Run();
    summary.Show(1);
    const ReportDocument& document = output_.outputs.at(0).document;
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_TRUE(Named(document.pages[0], "txtColumn0").empty());
    EXPECT_EQ(Label(document.pages[0], "lblheader5"), "HARNESS");
}

TEST_F(SummaryTest, EachRunRebuildsFromTheTables) {
    Wires({"A", "B"});
    Pins({{"J1", "1", "A"}, {"J1", "1", "B"}});
    EXPECT_EQ(Build().size(), 2);
    Wires({"C"});
    Pins({});
    EXPECT_EQ(Build(), QStringList({"C|RED|||||||1"}));
}

}  // namespace
