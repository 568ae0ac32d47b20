#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "ReportTestSupport.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CMessageTable.h"
#include "model/CPinTable.h"
#include "model/CWireTable.h"
#include "model/modNetlists.h"
#include "platform/widgets/Twips.h"
#include "reports/frmPrint.h"

namespace {

class PrintDialogTest : public ReportTest {
protected:
    void SetUp() override {
        extraNetlists_ = {"VAR1", kManualNetlistName};
        ReportTest::SetUp();
        manual_ = GetNetlist(kManualNetlistName);
        manual_->netlistType = NetlistType::Manual;
        // Rows in every table of MAIN and in the manual netlist's code table.
        for (int index = 1; index <= 15; ++index) {
            CTable* table = main_->GetTable(int16_t(index));
            table->ReDimGrid(1, table->gridColumns);
            table->gridarray.Set(1, 0, "X");
        }
        Fill(*manual_->CodeTable, {{"A", "NET"}});
    }

    std::unique_ptr<frmPrint> Open() {
        auto dialog = std::make_unique<frmPrint>(State());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    static void Click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // Near the left edge: a box takes clicks on its indicator and caption only.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }
    // The box of table `index` ("chkTable(index)") or of summary n ("chkSummary(n)").
    static QCheckBox* TableBox(const frmPrint& dialog, int index) {
        return Box(dialog, QStringLiteral("chkTable(%1)").arg(index));
    }
    static QCheckBox* SummaryBox(const frmPrint& dialog, int n) {
        return Box(dialog, QStringLiteral("chkSummary(%1)").arg(n));
    }
    static QCheckBox* Box(const frmPrint& dialog, const QString& name) {
        auto* box = dialog.findChild<QCheckBox*>(name);
        EXPECT_NE(box, nullptr) << name.toStdString();
        return box;
    }
    static QStringList Enabled(const frmPrint& dialog) {
        QStringList enabled;
        for (int i = 1; i <= 15; ++i)
            if (TableBox(dialog, i)->isEnabled()) enabled << QString::number(i);
        for (int i = 0; i <= 1; ++i)
            if (SummaryBox(dialog, i)->isEnabled()) enabled << QStringLiteral("S%1").arg(i);
        return enabled;
    }
    void Select(QString name) { ASSERT_TRUE(SelectNetlist(name)); }

    std::shared_ptr<CNetList> manual_;
};

TEST_F(PrintDialogTest, ShowsItsCaptionsAndButtons) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Print Reports");
    EXPECT_EQ(dialog->size(),
              QSize(TwipsToPixelsX(6915, dialog.get()), TwipsToPixelsY(4050, dialog.get())));
    auto* frame = dialog->findChild<QGroupBox*>("frmGroup");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Select Information To Print...");
    const std::pair<const char*, const char*> captions[] = {
        {"chkTable(3)", "Connectors"},
        {"chkTable(11)", "Sequence "},
        {"chkTable(15)", "Manual Netlist"},
        {"chkTable(13)", "Sequence Instructions"},
        {"chkSummary(0)", "Wire Summary (by wire)"},
        {"chkSummary(1)", "Wire Summary (by group)"},
    };
    for (const auto& [name, caption] : captions) {
        auto* box = dialog->findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text(), caption);
        EXPECT_FALSE(box->isChecked());
    }
    auto* preview = dialog->findChild<QPushButton*>("cmdPreview");
    EXPECT_EQ(preview->text(), "P&review");
    EXPECT_TRUE(preview->isDefault());
    EXPECT_EQ(dialog->findChild<QPushButton*>("cmdPrint")->text(), "&Print");
    EXPECT_EQ(dialog->findChild<QPushButton*>("cmdCancel")->text(), "&Cancel");
    // The left column top to bottom, then the right one.
    auto* connectors = TableBox(*dialog, 3);
    auto* groups = TableBox(*dialog, 1);
    auto* reverse = TableBox(*dialog, 14);
    EXPECT_LT(connectors->y(), groups->y());
    EXPECT_EQ(connectors->y(), reverse->y());
    EXPECT_LT(connectors->x(), reverse->x());
    EXPECT_LT(SummaryBox(*dialog, 0)->y(), SummaryBox(*dialog, 1)->y());
}

TEST_F(PrintDialogTest, BoxesAreEnabledByRowsAndNetlistKind) {
    // MAIN: every table has rows; the summaries on a normal netlist.
    QStringList all;
    for (int i = 1; i <= 15; ++i) all << QString::number(i);
    EXPECT_EQ(Enabled(*Open()), all + QStringList({"S0", "S1"}));

    // Another tab: its own tables are empty, also those that live on MAIN; the summaries stay
    // enabled on a normal netlist without wires.
    Select("VAR1");
    State().CurrentNetlist()->PinTable->ReDimGrid(2,
                                                  State().CurrentNetlist()->PinTable->gridColumns);
    EXPECT_EQ(Enabled(*Open()), QStringList({"6", "S0", "S1"}));

    // The manual tab: its Manual Netlist, no summaries.
    Select(kManualNetlistName);
    EXPECT_EQ(Enabled(*Open()), QStringList({"15"}));
}

TEST_F(PrintDialogTest, PreviewRunsTheTickedReportsInTableOrderThenTheSummaries) {
    Fill(*main_->WireTable, {{"A", "RED"}, {"B", "BLU"}, {"C", "GRN"}});
    Fill(*main_->PinTable, {{"J1", "1", "C"}, {"J1", "1", "A"}});
    auto dialog = Open();
    bool visible = true;
    output_.onOutput = [&] { visible = visible && dialog->isVisible(); };
    // Ticked against the screen order.
    for (QCheckBox* box : {SummaryBox(*dialog, 1), SummaryBox(*dialog, 0), TableBox(*dialog, 15),
                           TableBox(*dialog, 6), TableBox(*dialog, 3), TableBox(*dialog, 1)})
        Click(box);
    Click(dialog->findChild<QPushButton*>("cmdPreview"));
    EXPECT_EQ(output_.Runs(),
              QStringList({"Preview Group Table Report", "Preview Connector Table Report",
                           "Preview PinTable Report", "Preview Manual Netlists",
                           "Preview Wire Summary (by wire)", "Preview Wire Summary (by group)"}));
    EXPECT_FALSE(visible);  // hidden while previewing
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // By wire, then by group: the same group for the same wire.
    auto wireAndGroup = [&](std::size_t n) {
        QStringList rows;
        const ReportPage& page = output_.outputs.at(n).document.pages.at(0);
        std::vector<const ReportText*> wires = Named(page, "txtColumn0");
        std::vector<const ReportText*> groups = Named(page, "txtColumn10");
        for (std::size_t i = 0; i < wires.size(); ++i) rows << wires[i]->text + groups[i]->text;
        return rows;
    };
    EXPECT_EQ(wireAndGroup(4), QStringList({"A1", "B2", "C1"}));
    EXPECT_EQ(wireAndGroup(5), QStringList({"A1", "C1", "B2"}));
}

TEST_F(PrintDialogTest, PrintAsksThePrinterDialogBeforeEveryReport) {
    auto dialog = Open();
    bool visible = true;
    output_.onOutput = [&] { visible = visible && dialog->isVisible(); };
    Click(SummaryBox(*dialog, 0));
    Click(TableBox(*dialog, 9));
    Click(TableBox(*dialog, 2));
    output_.dialogAnswers = {true, false, true};  // the Messages report is cancelled
    Click(dialog->findChild<QPushButton*>("cmdPrint"));
    EXPECT_EQ(output_.dialogsShown, 3);
    EXPECT_EQ(output_.Runs(),
              QStringList({"Print FixtureTable Report", "Print Wire Summary (by wire)"}));
    EXPECT_TRUE(visible);  // the dialog stays up while printing
    EXPECT_FALSE(dialog->isVisible());
}

// Both summaries printed: each print job has a name of its own, the one its box shows, which
// the printer dialog proposes as the PDF file's name; neither asks to overwrite the other.
TEST_F(PrintDialogTest, BothSummariesPrintUnderNamesOfTheirOwn) {
    auto dialog = Open();
    Click(SummaryBox(*dialog, 1));
    Click(SummaryBox(*dialog, 0));
    output_.dialogAnswers = {true, true};
    Click(dialog->findChild<QPushButton*>("cmdPrint"));
    EXPECT_EQ(output_.Runs(),
              QStringList({"Print Wire Summary (by wire)", "Print Wire Summary (by group)"}));
    // The page itself keeps its title.
    auto dialogAgain = Open();
    Click(SummaryBox(*dialogAgain, 1));
    Click(dialogAgain->findChild<QPushButton*>("cmdPreview"));
    ASSERT_EQ(output_.outputs.size(), 3u);
    EXPECT_EQ(Label(output_.outputs[2].document.pages.at(0), "lblHeader3"), "Wire Summary");
}

TEST_F(PrintDialogTest, NothingTickedClosesWithoutAReport) {
    for (const char* button : {"cmdPreview", "cmdPrint"}) {
        auto dialog = Open();
        Click(dialog->findChild<QPushButton*>(button));
        EXPECT_FALSE(dialog->isVisible()) << button;
    }
    // Enter presses Preview, the default button.
    auto dialog = Open();
    Click(TableBox(*dialog, 6));
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(output_.Runs(), QStringList({"Preview PinTable Report"}));
}

TEST_F(PrintDialogTest, CancelAndEscCloseWithoutAReport) {
    auto dialog = Open();
    Click(TableBox(*dialog, 6));
    Click(dialog->findChild<QPushButton*>("cmdCancel"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    dialog = Open();
    Click(TableBox(*dialog, 6));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(output_.outputs.empty());
}

}  // namespace
