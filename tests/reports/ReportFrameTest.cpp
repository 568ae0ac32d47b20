/*
 * Tests the header frame that table reports share: the date format, where each header label sits
 * and in what font, page numbering, the tab name in the header, and how previews and prints run,
 * including the message boxes when no default printer exists. Each case drives the ReportTest
 * fixture, whose output_ records every run with its laid-out document and answers the printer
 * dialog from dialogAnswers. Expected header texts rest on the fixture's project name, path and
 * clock.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "DocumentTestAccess.h"
#include "HeadlessWindows.h"
#include "PromptScript.h"
#include "ReportTestSupport.h"
#include "model/CFixtureTable.h"
#include "model/CPinTable.h"
#include "model/modNetlists.h"
#include "reports/modReportFrame.h"
#include "reports/rptTableReport.h"

namespace {

TEST(ReportDateTest, FormatsMonthDayYearAndTwelveHourClock) {
    struct Case {
        QDateTime moment;
        const char* expected;
    };
    const Case cases[] = {
        // the afternoon of 7 March 2001
        {QDateTime(QDate(2001, 3, 7), QTime(14, 5)), "3/7/01  2:05 PM"},
        // five past midnight and half past noon
        {QDateTime(QDate(2026, 12, 12), QTime(0, 5)), "12/12/26  12:05 AM"},
        {QDateTime(QDate(2026, 1, 2), QTime(12, 30)), "1/2/26  12:30 PM"},
        // two-digit year keeps its leading zero
        {QDateTime(QDate(2009, 10, 31), QTime(23, 59)), "10/31/09  11:59 PM"},
    };
    // Each case is month and day without leading zeros, a two-digit year, two spaces, then a
    // 12-hour time in which hour 0 shows as 12 AM and hour 12 as 12 PM.
    for (const Case& c : cases) EXPECT_EQ(FormatReportDate(c.moment), c.expected);
    // Day 0 of the date count.
    EXPECT_EQ(FormatReportDate(0.0), "12/30/99  12:00 AM");
    // A day count is accepted too: the whole part counts days from day 0 and the fraction is the
    // time of day, so 36957 days plus (14*60+5)/1440 = 845/1440 of a day gives 2:05 PM on 3/7/01.
    EXPECT_EQ(FormatReportDate(36957 + (14 * 60 + 5) / 1440.0), "3/7/01  2:05 PM");
}

class ReportFrameTest : public ReportTest {
protected:
    void SetUp() override {
        extraNetlists_ = {"VAR1", kManualNetlistName};
        ReportTest::SetUp();
        // The extra netlists are listed before the base SetUp and looked up after it; the manual
        // one is marked Manual so its tab is treated as a manual netlist.
        GetNetlist(kManualNetlistName)->netlistType = NetlistType::Manual;
    }

    // The first page of the Pins report of the current netlist, previewed.
    ReportPage PreviewPins(int rows = 1) {
        // It works on the current netlist's pin table, so a Select beforehand decides which tab
        // the header names.
        CPinTable& pins = *State().CurrentNetlist()->PinTable;
        pins.ReDimGrid(int16_t(rows), pins.gridColumns);
        PreviewTableReport(&pins, 1);
        EXPECT_EQ(output_.outputs.size(), 1u);
        return output_.outputs.back().document.pages.front();
    }
    void Select(QString name) { ASSERT_TRUE(SelectNetlist(name)); }
};

TEST_F(ReportFrameTest, HeaderOnMainHasEveryLabel) {
    ReportPage page = PreviewPins();
    const std::pair<const char*, const char*> labels[] = {
        {"lblheader5", "HARNESS"},
        {"lblHeader1", "Quarvel VORN-QEX"},
        {"lblHeader3", "Pins"},
        {"lblHeader6", "Compiled: 3/7/01  2:05 PM"},
        {"lblHeader2", "Release:  1j"},
        {"lblHeader7", "Printed: 12/12/26  9:30 AM"},
        {"lblHeader4", "/home/user/Quarvel Data/HARNESS"},
        {"lblPage", "Page"},
        {"txtPageNumber", "1"},
        {"lblOf", "of"},
        {"txtPageCount", "1"},
    };
    for (const auto& [name, text] : labels) EXPECT_EQ(Label(page, name), text) << name;

    // Places and fonts of the three rows.
    struct Place {
        const char* name;
        QRect rect;
        ReportFont font;
        Qt::Alignment alignment;
    };
    // Rectangles are in twips: the three rows start at 0, 360 and 630, and each right-aligned
    // label ends at 10800, the rule's width, e.g. 7740 + 3060 and 10260 + 540; the page-number
    // labels sit side by side from 8910 to 10800.
    const Place places[] = {
        {"lblheader5", QRect(0, 0, 3420, 360), ReportFont::Arial(12, true), Qt::AlignLeft},
        {"lblHeader1", QRect(3960, 0, 2880, 360), ReportFont::Arial(12, true), Qt::AlignHCenter},
        {"lblHeader3", QRect(7740, 0, 3060, 360), ReportFont::Arial(12, true), Qt::AlignRight},
        {"lblHeader6", QRect(0, 360, 3420, 270), ReportFont::Arial(9), Qt::AlignLeft},
        {"lblHeader7", QRect(8100, 360, 2700, 270), ReportFont::Arial(9), Qt::AlignRight},
        {"lblHeader4", QRect(0, 630, 6660, 270), ReportFont::Arial(9), Qt::AlignLeft},
        {"lblPage", QRect(8910, 630, 540, 270), ReportFont::Arial(9), Qt::AlignRight},
        {"txtPageNumber", QRect(9450, 630, 540, 270), ReportFont::Arial(9), Qt::AlignRight},
        {"lblOf", QRect(9990, 630, 270, 270), ReportFont::Arial(9), Qt::AlignRight},
        {"txtPageCount", QRect(10260, 630, 540, 270), ReportFont::Arial(9), Qt::AlignRight},
    };
    for (const Place& p : places) {
        std::vector<const ReportText*> found = Named(page, p.name);
        ASSERT_EQ(found.size(), 1u) << p.name;
        EXPECT_EQ(found[0]->rect, p.rect) << p.name;
        EXPECT_EQ(found[0]->font, p.font) << p.name;
        EXPECT_EQ(found[0]->alignment, p.alignment) << p.name;
    }
    EXPECT_NE(std::find(page.rules.begin(), page.rules.end(), QLine(0, 990, 10800, 990)),
              page.rules.end());
    const ReportDocument& document = output_.outputs.back().document;
    EXPECT_EQ(document.marginLeft, 720);
    EXPECT_EQ(document.marginTop, 720);
    EXPECT_FALSE(document.landscape);
}

TEST_F(ReportFrameTest, ATableLetsGoOfItsReportOnceShownOrPrinted) {
    // The report made for the table is watched; the table must not keep it (with its pages).
    struct WatchedReports final : ReportForms {
        // Hands each creation to the real factory but keeps only a weak reference, so the report
        // expires as soon as the table and the frame drop theirs.
        std::shared_ptr<IReportForm> Create(CTable& table) override {
            std::shared_ptr<IReportForm> report = real.Create(table);
            made = report;
            return report;
        }
        TableReportForms real;
        std::weak_ptr<IReportForm> made;
    } watched;
    const ScopedService<ReportForms> installed(&watched);
    const std::weak_ptr<IReportForm>& made = watched.made;
    CPinTable& pins = *main_->PinTable;
    pins.ReDimGrid(3, pins.gridColumns);
    PreviewTableReport(&pins, 1);
    EXPECT_TRUE(made.expired()) << "after a preview";
    output_.dialogAnswers = {true};
    PrintTableReport(&pins, true);
    EXPECT_TRUE(made.expired()) << "after a print";
    EXPECT_EQ(output_.Runs(), QStringList({"Preview PinTable Report", "Print PinTable Report"}));
}

TEST_F(ReportFrameTest, HeaderNamesTheSelectedTabUnlessItIsMain) {
    Select("VAR1");
    EXPECT_EQ(Label(PreviewPins(), "lblheader5"), "HARNESS (VAR1)");
    output_.outputs.clear();
    // The manual netlist's tab counts like any other; a MAIN table printed there too.
    Select(kManualNetlistName);
    EXPECT_EQ(Label(PreviewPins(), "lblheader5"), "HARNESS (MANUAL NETLISTS)");
}

TEST_F(ReportFrameTest, PathWithoutExtensionIsPrintedWhole) {
    // A Windows-style path with no extension: the header shows it unchanged, and its last part
    // alone names the project.
    State().NamedAs(SystemPath(QStringLiteral("C:\\DATA\\HARNESS")));
    ReportPage page = PreviewPins();
    EXPECT_EQ(Label(page, "lblHeader4"), "C:\\DATA\\HARNESS");
    EXPECT_EQ(Label(page, "lblheader5"), "HARNESS");
    // A compile date of zero.
    output_.outputs.clear();
    // Sets the compile date to 0 while passing on the current changed-since-compile state, so only
    // the date changes.
    State().ReadCompileMarks(0, State().ChangedSinceCompile());
    EXPECT_EQ(Label(PreviewPins(), "lblHeader6"), "Compiled: 12/30/99  12:00 AM");
}

TEST_F(ReportFrameTest, PagesCountThemselves) {
    // 48 rows fit a portrait page below the 1,410-twip header: 100 rows take three pages.
    CPinTable& pins = *main_->PinTable;
    pins.ReDimGrid(100, pins.gridColumns);
    // At 48 rows a page, 100 rows give 48 + 48 + 4, and every page must already know the total of
    // 3 when it shows its own number.
    PreviewTableReport(&pins, 1);
    const std::vector<ReportPage>& pages = output_.outputs.at(0).document.pages;
    ASSERT_EQ(pages.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(Label(pages[std::size_t(n)], "txtPageNumber"), QString::number(n + 1));
        EXPECT_EQ(Label(pages[std::size_t(n)], "txtPageCount"), "3");
    }
}

TEST_F(ReportFrameTest, EachPreviewTakesAFreshReportFromTheTable) {
    CPinTable& pins = *main_->PinTable;
    Fill(pins, {{"J1", "1", "W1", "5"}});
    PreviewTableReport(&pins, 1);
    PreviewTableReport(&pins, 1);
    ASSERT_EQ(output_.outputs.size(), 2u);
    // Both runs start at row 1: the second object is new.
    for (const auto& out : output_.outputs)
        EXPECT_EQ(Label(out.document.pages.at(0), "txtField1"), "J1");
}

TEST_F(ReportFrameTest, MissingDefaultPrinterReachesTheLayoutsErrorHandling) {
    CPinTable& pins = *main_->PinTable;
    Fill(pins, {{"J1", "1", "W1", "5"}});
    output_.hasDefaultPrinter = false;
    PromptScript prompts;
    // The scripted box expects this text, no icon and this caption, and answers OK; one box and no
    // output show that the table layout reported the error once and stopped.
    prompts.ExpectMessage(MsgResult::OK, "No default printer is set up.", MsgIcon::None,
                          "VORN-QEX");
    PrintTableReport(&pins, false);
    EXPECT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_TRUE(output_.outputs.empty());
}

TEST_F(ReportFrameTest, FixtureLayoutShowsTheErrorNumberFirst) {
    CFixtureTable& fixture = *main_->FixtureTable;
    Fill(fixture, {{"1", "J1", "1"}});
    output_.hasDefaultPrinter = false;
    PromptScript prompts;
    // The fixture layout shows two boxes for the same error: first the text with its error code in
    // front, then the plain text.
    prompts.ExpectMessage(MsgResult::OK, "ARERROR1No default printer is set up.");
    prompts.ExpectMessage(MsgResult::OK, "No default printer is set up.");
    PrintTableReport(&fixture, false);
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    EXPECT_EQ(prompts.Boxes()[1].text, "No default printer is set up.");
}

TEST_F(ReportFrameTest, SummaryLeavesErrorsToTheEngine) {
    output_.hasDefaultPrinter = false;
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "No default printer is set up.");
    // The summary is one shared instance, so its source is set to this test's state before
    // printing; the engine alone shows the single box.
    rptSummary& summary = rptSummary::Instance();
    summary.SetSource(&State());
    summary.PrintReport(false);
    EXPECT_EQ(prompts.Boxes().size(), 1u);
}

TEST_F(ReportFrameTest, PrintWithPromptAsksThePrinterDialogAndMayBeCancelled) {
    CPinTable& pins = *main_->PinTable;
    Fill(pins, {{"J1", "1", "W1", "5"}});
    // The first print is cancelled at the printer dialog and produces nothing; the second is
    // accepted and must write a PDF file that is not empty.
    output_.dialogAnswers = {false, true};
    PrintTableReport(&pins, true);
    EXPECT_TRUE(output_.outputs.empty());
    PrintTableReport(&pins, true);
    EXPECT_EQ(output_.dialogsShown, 2);
    ASSERT_EQ(output_.outputs.size(), 1u);
    EXPECT_TRUE(QFileInfo(output_.outputs[0].pdfPath).size() > 0);
}

}  // namespace
