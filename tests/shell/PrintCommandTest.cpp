// File > Print... and the toolbar Print button on the real main window, reports recorded by the
// test output.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <stdexcept>

#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CNetList.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "reports/ReportTestSupport.h"
#include "reports/frmPrint.h"
#include "shell/SessionDocumentKeeper.h"

namespace {

// A print job takes the focus: it activates another window as the report goes out.
class FocusTakingOutput : public RecordingReportOutput {
public:
    QMdiSubWindow* takeFocusTo = nullptr;
    bool UseDefaultPrinter(QPrinter& printer) override {
        if (takeFocusTo) MdiHost::Area()->setActiveSubWindow(takeFocusTo);
        return RecordingReportOutput::UseDefaultPrinter(printer);
    }
};

// A print job that fails on its way to the printer.
class FailingOutput : public RecordingReportOutput {
public:
    bool UseDefaultPrinter(QPrinter&) override {
        throw std::runtime_error("the print system refused the job");
    }
};

class PrintCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        UseStubTableForms();
        QString path = CopyFixture("two_variants.qvf");
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ASSERT_TRUE(OpenState());
        W().show();
        QApplication::setActiveWindow(&W());
    }

    static void AddRow(CTable& table, std::initializer_list<const char*> cells) {
        const int r = table.gridarray.AppendRow();
        int column = 0;
        for (const char* cell : cells) table.gridarray.Set(r, column++, Variant(QString(cell)));
    }
    static QMdiSubWindow* WindowOf(CTable& table) {
        TableFormOf(table)->Show();
        TableFormOf(table)->SetFocus();
        return MdiHost::Area()->activeSubWindow();
    }
    void ClickPrintButton() {
        W().UpdateControls();
        QAction* print = Button("Print");
        ASSERT_TRUE(print->isEnabled());
        QTest::mouseClick(W().MainToolbar()->widgetForAction(print), Qt::LeftButton);
    }
};

// Ctrl+P opens "Print Reports" modally; the ticked table's report is previewed.
TEST_F(PrintCommands, FilePrintPreviewsTheTickedTable) {
    CNetList& main = *State().MainNetlist();
    AddRow(*main.WireTable, {"W1", "RED", ""});
    RecordingReportOutput output;
    bool dialogSeen = false;
    QObject scope;  // the check dies with the test, whether the dialog opened or not
    QTimer::singleShot(0, &scope, [&] {
        auto* dialog = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogSeen = true;
        EXPECT_EQ(dialog->windowTitle(), "Print Reports");
        auto* wires = dialog->findChild<QCheckBox*>(
            QStringLiteral("chkTable(%1)").arg(main.WireTable->TableIndex));
        ASSERT_NE(wires, nullptr);
        ASSERT_TRUE(wires->isEnabled());
        QTest::mouseClick(wires, Qt::LeftButton, {}, QPoint(8, wires->height() / 2));
        ASSERT_TRUE(wires->isChecked());
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdPreview"), Qt::LeftButton);
    });
    QTest::keyClick(&W(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(dialogSeen);
    ASSERT_EQ(output.outputs.size(), 1u) << output.Runs().join(", ").toStdString();
    EXPECT_EQ(output.outputs[0].kind, "Preview");
    EXPECT_TRUE(output.Runs()[0].contains("Wire")) << output.Runs()[0].toStdString();
    EXPECT_FALSE(output.outputs[0].document.pages.empty());
}

// The printer dialog proposes a PDF beside the document, named for the document and the report,
// so that another document's report does not take its place.
TEST_F(PrintCommands, APrintToPdfProposesTheDocumentsFolderAndNames) {
    for (const char* name : {"FIRST.qvf", "SECOND.qvf"}) {
        SCOPED_TRACE(name);
        SessionDocumentKeeper::Close();
        QString path = CopyFixture("two_variants.qvf", name);
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
        CNetList& main = *State().MainNetlist();
        AddRow(*main.WireTable, {"W1", "RED", ""});
        RecordingReportOutput output;
        output.dialogAnswers = {true};
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            auto* dialog = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* wires = dialog->findChild<QCheckBox*>(
                QStringLiteral("chkTable(%1)").arg(main.WireTable->TableIndex));
            ASSERT_NE(wires, nullptr);
            QTest::mouseClick(wires, Qt::LeftButton, {}, QPoint(8, wires->height() / 2));
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
        });
        W().activateWindow();
        QApplication::setActiveWindow(&W());
        QTest::keyClick(&W(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(output.proposedFiles.size(), 1);
        EXPECT_EQ(output.proposedFiles[0], QFileInfo(path).absolutePath() + "/" +
                                               QFileInfo(path).completeBaseName() + " - " +
                                               output.outputs.at(0).document.caption + ".pdf");
    }
}

// The toolbar button prints the active table window's report on the default printer, with no
// printer dialog, and gives that window the focus back.
TEST_F(PrintCommands, ToolbarPrintPrintsTheActiveTableAndRefocusesIt) {
    CNetList& main = *State().MainNetlist();
    AddRow(*main.SpliceTable, {"S1", "W1", ""});
    FocusTakingOutput output;
    output.takeFocusTo = WindowOf(*main.WireTable);
    QMdiSubWindow* splices = WindowOf(*main.SpliceTable);
    ClickPrintButton();
    ASSERT_EQ(output.outputs.size(), 1u);
    EXPECT_EQ(output.outputs[0].kind, "Print");
    EXPECT_TRUE(output.Runs()[0].contains("Splice")) << output.Runs()[0].toStdString();
    EXPECT_TRUE(QFileInfo(output.outputs[0].pdfPath).size() > 0);
    EXPECT_EQ(output.dialogsShown, 0);
    EXPECT_EQ(W().MdiArea()->activeSubWindow(), splices);
}

// A child window with no table behind it: the not-found box, nothing printed.
TEST_F(PrintCommands, ToolbarPrintWithoutATableSaysSo) {
    RecordingReportOutput output;
    QMdiSubWindow* plain = W().MdiArea()->addSubWindow(new QWidget);
    plain->show();
    W().MdiArea()->setActiveSubWindow(plain);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Table/List Not Found!", MsgIcon::Exclamation);
        W().mainToolbar_ButtonClick("Print");
    }
    EXPECT_TRUE(output.outputs.empty());
}

// A print that fails with a table behind the window says what failed, not that there is no
// table.
TEST_F(PrintCommands, ToolbarPrintThatFailsSaysWhatFailed) {
    CNetList& main = *State().MainNetlist();
    AddRow(*main.SpliceTable, {"S1", "W1", ""});
    FailingOutput output;
    WindowOf(*main.SpliceTable);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          "The report of the Splices table could not be printed.\n"
                          "It stopped on this error: the print system refused the job.",
                          MsgIcon::Exclamation);
    ClickPrintButton();
    EXPECT_TRUE(output.outputs.empty());
}

}  // namespace
