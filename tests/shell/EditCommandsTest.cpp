// The Edit commands on the active table window and the row clipboard text, with the real main
// window and the real Splices window; the clipboard is the in-memory one.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <stdexcept>

#include "GridKeys.h"
#include "HeadlessDetailForm.h"
#include "QueuedSteps.h"
#include "ShellTestSupport.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmSpliceTable.h"
#include "model/CNetList.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardChanges.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/LazyTabBar.h"
#include "platform/widgets/TableGrid.h"
#include "shell/SessionDocumentKeeper.h"

namespace {

class EditCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "EDIT.qvf"));
        AddWires(*State().MainNetlist());
        Clipboard::Current().SetText(QString());
    }
    static void AddWires(CNetList& netlist) {
        CWireTable& wires = *netlist.WireTable;
        wires.ReDimGrid(2, wires.gridColumns);
        wires.AddRecord_v1(1, "A", "(none)", 0, 0, "(none)");
        wires.AddRecord_v1(2, "D", "(none)", 0, 0, "(none)");
    }
    // Splices rows (1, A) and (2, D) of MAIN in a shown window.
    frmSpliceTable* SplicesWithRows() {
        CSpliceTable& splices = *State().MainNetlist()->SpliceTable;
        splices.ReDimGrid(2, splices.gridColumns);
        splices.AddRecord_v1(1, 1, "A", 0, 0);
        splices.AddRecord_v1(2, 2, "D", 0, 0);
        auto* window = dynamic_cast<frmSpliceTable*>(TableFormOf(splices));
        window->Show();
        window->Grid()->setFocus();
        return window;
    }
    static QString ClipboardText() { return Clipboard::Current().Text().value_or("<none>"); }
    static QStringList Rows(const CSpliceTable& splices) {
        QStringList rows;
        for (int r = 1; r <= splices.gridarray.RowCount(); ++r) {
            rows << splices.gridarray.At(r, 0).ToString() + "," +
                        splices.gridarray.At(r, 1).ToString();
        }
        return rows;
    }
    bool Enabled(const char* item, const char* button) {
        const bool i = Item(item)->isEnabled();
        EXPECT_EQ(i, Button(button)->isEnabled()) << item;
        return i;
    }
};

TEST_F(EditCommands, CopiedRowsMakeTheCopyDataTextAndCellTextWins) {
    frmSpliceTable* window = SplicesWithRows();
    CSpliceTable& splices = *State().MainNetlist()->SpliceTable;
    splices.gridarray.Set(1, 0, Variant(" A "));
    splices.gridarray.Set(1, 1, Variant("B"));
    splices.gridarray.Set(2, 0, Variant("C"));
    TableGrid* grid = window->Grid();
    grid->SelectorClicked(1, Qt::NoModifier);
    grid->SelectorClicked(2, Qt::ControlModifier);
    MainEditCommands(W()).mnuCopy_Click();
    EXPECT_EQ(ClipboardText(), "$CopyData~7~4~A~B~C~D~~");
    EXPECT_EQ(TableWindowState::Current().CopyBuffer, QStringList({QString()}));

    // With text selected in the cell being edited, Copy takes that text alone.
    grid->BeginEdit(2, 1);
    ASSERT_NE(grid->Editor(), nullptr);
    grid->Editor()->selectAll();
    MainEditCommands(W()).mnuCopy_Click();
    EXPECT_EQ(ClipboardText(), "D");
}

TEST_F(EditCommands, CutRemovesTheRowsWithoutAQuestionAndPasteInsertsThemAgain) {
    frmSpliceTable* window = SplicesWithRows();
    CSpliceTable& splices = *State().MainNetlist()->SpliceTable;
    window->Grid()->SelectorClicked(2, Qt::NoModifier);
    MainEditCommands(W()).mnuCut_Click();
    EXPECT_EQ(ClipboardText(), "$CopyData~7~2~2~D~~");
    EXPECT_EQ(Rows(splices), QStringList({"1,A"}));

    SetModified(false);
    window->Grid()->SetBookmark(1);
    MainEditCommands(W()).mnuPaste_Click();
    EXPECT_EQ(Rows(splices), QStringList({"2,D", "1,A"}));
    EXPECT_TRUE(IsModified());
}

// The keys the Edit menu names, pressed on the grid: rows chosen by their selector are cut and
// pasted back as with the menu; in the cell editor the keys stay with the text.
TEST_F(EditCommands, CtrlXCAndVOnTheGridCutCopyAndPasteRows) {
    frmSpliceTable* window = SplicesWithRows();
    CSpliceTable& splices = *State().MainNetlist()->SpliceTable;
    TableGrid* grid = window->Grid();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    GridKeys::ClickSelector(grid, 2);
    ASSERT_EQ(grid->SelBookmarks(), QList<int>({2}));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "$CopyData~7~2~2~D~~");
    QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Rows(splices), QStringList({"1,A"}));

    SetModified(false);
    grid->SetBookmark(1);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Rows(splices), QStringList({"2,D", "1,A"}));
    EXPECT_TRUE(IsModified());

    grid->BeginEdit(1, 1);
    ASSERT_NE(grid->Editor(), nullptr);
    Clipboard::Current().SetText("$CopyData~7~2~3~E~~");
    QGuiApplication::clipboard()->setText("A");
    grid->Editor()->selectAll();
    QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->Editor()->text(), "A");
    QTest::keyClick(grid->Editor(), Qt::Key_Escape);
    EXPECT_EQ(Rows(splices), QStringList({"2,D", "1,A"}));
}

TEST_F(EditCommands, RowsOfAnotherTableOrMalformedTextsChangeNothing) {
    SplicesWithRows();
    CSpliceTable& splices = *State().MainNetlist()->SpliceTable;
    const char* const refused[] = {
        "$CopyData~5~2~W1~RED~~",   // Wires rows
        "$CopyData~7~3~1~A~2~~",    // not whole Splices rows
        "$CopyData~7~6~1~A~~",      // more values announced than held
        "$CopyData~seven~2~1~A~~",  // table no number
        "$CopyData~7",              // too short
        "$CopyData~7~99998~1~A~~",  // more rows than a table holds
    };
    for (const char* text : refused) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Invalid Data type for table selected",
                              MsgIcon::Critical, "Paste Aborted");
        Clipboard::Current().SetText(text);
        MainEditCommands(W()).mnuPaste_Click();
        EXPECT_EQ(Rows(splices), QStringList({"1,A", "2,D"})) << text;
        EXPECT_EQ(TableWindowState::Current().CopyBuffer, QStringList({QString()})) << text;
    }
}

TEST_F(EditCommands, PlainTextGoesIntoTheCellAsItIs) {
    frmSpliceTable* window = SplicesWithRows();
    TableGrid* grid = window->Grid();
    grid->BeginEdit(1, 1);
    grid->Editor()->selectAll();
    // Text, "~" or not, goes in as typed: the wire column's key rules keep the "~" out.
    Clipboard::Current().SetText("A~B");
    MainEditCommands(W()).mnuPaste_Click();
    EXPECT_EQ(grid->Editor()->text(), "AB");
    grid->Editor()->selectAll();
    Clipboard::Current().SetText("W7");
    MainEditCommands(W()).mnuPaste_Click();
    EXPECT_EQ(grid->Editor()->text(), "W7");
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);

    // W7 is no wire: leaving the cell offers the Add New Wire dialog, cancelled here.
    CWireTable& wires = *State().MainNetlist()->WireTable;
    HeadlessWindows::InstalledForms().RegisterDetail(
        CWireTable::kKind, [] { return std::make_unique<HeadlessDetailForm>(); });
    ASSERT_NE(dynamic_cast<HeadlessDetailForm*>(DetailFormOf(wires)), nullptr);
    // With the row edit open, rows are neither pasted nor cut, from the menu or the toolbar.
    Clipboard::Current().SetText("$CopyData~7~2~3~D~~");
    W().UpdateClipboardCommands();
    EXPECT_FALSE(Button("Paste")->isEnabled());
    W().mainToolbar_ButtonClick("Paste");
    grid->SelectorClicked(2, Qt::NoModifier);
    W().mainToolbar_ButtonClick("Cut");
    QTest::keyClick(grid->Editor(), Qt::Key_Escape);
    EXPECT_EQ(Rows(*State().MainNetlist()->SpliceTable), QStringList({"1,A", "2,D"}));
}

// A clipboard whose owner went away: reading it fails once `failing` is set.
class VanishingClipboard final : public Clipboard {
public:
    bool failing = false;
    std::optional<QString> Text() override {
        if (failing) throw std::runtime_error("the clipboard's owner went away");
        return QStringLiteral("W7");
    }
    void SetText(const QString&) override {}
};

// The warnings of the program's log while it lives.
class LogCapture {
public:
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::Take); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    static QStringList& Lines() {
        static QStringList lines;
        return lines;
    }

private:
    static void Take(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) Lines() << text;
    }
    QtMessageHandler previous_ = nullptr;
};

// A command that fails says what was caught: Edit > Paste in a box "The command failed." with a
// second line, the check that follows the clipboard (quiet) in the status bar only; both reach
// the log, the check once however often it finds the same failure.
TEST_F(EditCommands, AFailedCommandSaysWhatWasCaughtInTheBoxTheStatusBarAndTheLog) {
    frmSpliceTable* window = SplicesWithRows();
    window->Grid()->SelectorClicked(1, Qt::NoModifier);
    VanishingClipboard clipboard;
    const ScopedService<Clipboard> installed(&clipboard);
    LogCapture log;
    LogCapture::Lines().clear();
    ClipboardChanges::Current().Tell();  // the clipboard's new owner
    QTRY_VERIFY(Item("mnuPaste")->isEnabled());

    clipboard.failing = true;
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "The command failed.\nIt stopped on this error: the clipboard's "
                              "owner went away. Try it again",
                              MsgIcon::Critical);
        Item("mnuPaste")->trigger();
    }
    EXPECT_EQ(W().statusBar()->currentMessage(),
              "The command failed: the clipboard's owner went away");
    // The message has the path panel's room while it shows.
    const QLabel* path = W().statusBar()->findChild<QLabel*>("Panel2");
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->isVisible());
    ASSERT_EQ(LogCapture::Lines().size(), 1);
    EXPECT_TRUE(LogCapture::Lines()[0].contains("the clipboard's owner went away"));

    // The check that follows the clipboard fails the same way, quietly: no box (the strict
    // prompter fails on one).
    W().statusBar()->clearMessage();
    EXPECT_TRUE(path->isVisible());
    // The same failure three times over: it is logged once.
    for (int i = 0; i < 3; ++i) {
        ClipboardChanges::Current().Tell();
        RunQueuedSteps();
    }
    EXPECT_EQ(W().statusBar()->currentMessage(),
              QString("The command failed: the clipboard's owner went away"));
    EXPECT_EQ(LogCapture::Lines().size(), 2);
    LogCapture::Lines().clear();
}

TEST_F(EditCommands, EnablingFollowsDocumentWindowSelectionAndClipboard) {
    frmSpliceTable* window = SplicesWithRows();
    TableGrid* grid = window->Grid();
    W().UpdateClipboardCommands();
    EXPECT_FALSE(Enabled("mnuCut", "Cut"));
    EXPECT_FALSE(Enabled("mnucopy", "Copy"));
    EXPECT_FALSE(Enabled("mnuPaste", "Paste"));

    grid->SelectorClicked(1, Qt::NoModifier);
    Clipboard::Current().SetText("x");
    W().UpdateClipboardCommands();
    EXPECT_TRUE(Enabled("mnuCut", "Cut"));
    EXPECT_TRUE(Enabled("mnucopy", "Copy"));
    EXPECT_TRUE(Enabled("mnuPaste", "Paste"));

    W().Windows().mnuHideAll_Click();
    W().UpdateClipboardCommands();
    EXPECT_FALSE(Enabled("mnuPaste", "Paste"));

    SessionDocumentKeeper::Close();
    W().UpdateClipboardCommands();
    for (const auto& [item, button] : {std::pair{"mnuCut", "Cut"}, std::pair{"mnucopy", "Copy"},
                                       std::pair{"mnuPaste", "Paste"}}) {
        EXPECT_FALSE(Enabled(item, button)) << item;
    }
}

// Copying rows in a table window enables Paste as soon as the copy's event is done, and choosing
// rows with the mouse enables Cut and Copy: no timer has to come round first.
TEST_F(EditCommands, CopyingAndChoosingRowsEnableTheCommandsAtOnce) {
    frmSpliceTable* window = SplicesWithRows();
    TableGrid* grid = window->Grid();
    W().UpdateClipboardCommands();
    ASSERT_FALSE(Enabled("mnuPaste", "Paste"));
    ASSERT_FALSE(Enabled("mnucopy", "Copy"));

    QHeaderView* selectors = grid->verticalHeader();
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                      QPoint(selectors->width() / 2, selectors->sectionViewportPosition(0) + 2));
    RunQueuedSteps();
    EXPECT_TRUE(Enabled("mnuCut", "Cut"));
    EXPECT_TRUE(Enabled("mnucopy", "Copy"));
    EXPECT_FALSE(Enabled("mnuPaste", "Paste"));

    Item("mnucopy")->trigger();
    ASSERT_TRUE(ClipboardText().startsWith("$CopyData~7~"));
    RunQueuedSteps();
    EXPECT_TRUE(Enabled("mnuPaste", "Paste"));
}

TEST_F(EditCommands, RowCommandsGoToTheActiveWindowWhenItHasThem) {
    frmSpliceTable* window = SplicesWithRows();
    TableGrid* grid = window->Grid();
    MainEditCommands(W()).mnuAddLine_Click();
    EXPECT_NE(grid->AddNewState(), TableGrid::AddNew::Off);

    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel, "Clear Splices Table?");
        MainEditCommands(W()).mnuClearTable_Click();
    }
    EXPECT_EQ(State().MainNetlist()->SpliceTable->gridarray.RowCount(), 2);

    // A window without the commands: nothing happens, nothing is asked.
    W().Windows().mnuHideAll_Click();
    StubTableForm stub;
    stub.SetParentTable(State().MainNetlist()->SpliceTable.get());
    stub.Show();
    stub.SetFocus();
    ASSERT_EQ(W().ActiveTableForm(), &stub);
    MainEditCommands edits(W());
    for (auto command :
         {&MainEditCommands::mnuAddLine_Click, &MainEditCommands::mnuInsertLine_Click,
          &MainEditCommands::mnuDeleteLine_Click, &MainEditCommands::mnuEscape_Click,
          &MainEditCommands::mnuClearTable_Click, &MainEditCommands::mnuCopy_Click,
          &MainEditCommands::mnuCut_Click, &MainEditCommands::mnuPaste_Click}) {
        (edits.*command)();
    }
    stub.SetParentTable(nullptr);
}

// As a user does it: Shift+F6, two rows chosen by their selectors, toolbar Copy, the other
// tab, Shift+F6, toolbar Paste.
TEST_F(EditCommands, RowsCopiedIntoTheOtherNetlistThroughTheRealWindows) {
    SplicesWithRows()->Unload();
    QString name = "VAR1";
    ASSERT_TRUE(AddNetlist(name));
    AddWires(*State().CurrentNetlist());
    std::shared_ptr<CNetList> var1 = State().CurrentNetlist();
    W().TabStrip()->setCurrentIndex(0);
    QTest::mouseClick(W().TabStrip(), Qt::LeftButton, {}, W().TabStrip()->tabRect(0).center());
    ASSERT_EQ(State().CurrentNetlist(), State().MainNetlist());
    SetModified(false);

    auto click = [this](const char* key) {
        W().UpdateClipboardCommands();
        QWidget* button = W().MainToolbar()->widgetForAction(Button(key));
        ASSERT_TRUE(button && button->isEnabled()) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    QTest::keyClick(&W(), Qt::Key_F6, Qt::ShiftModifier);
    auto* main = dynamic_cast<frmSpliceTable*>(TableFormOf(State().MainNetlist()->SpliceTable));
    ASSERT_EQ(W().ActiveTableForm(), main);
    QHeaderView* selectors = main->Grid()->verticalHeader();
    for (int section : {0, 1}) {
        const QPoint at(selectors->width() / 2, selectors->sectionViewportPosition(section) +
                                                    selectors->sectionSize(section) / 2);
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton,
                          section ? Qt::ControlModifier : Qt::NoModifier, at);
    }
    ASSERT_EQ(main->Grid()->SelBookmarks(), QList<int>({1, 2}));
    click("Copy");
    EXPECT_EQ(ClipboardText(), "$CopyData~7~4~1~A~2~D~~");

    QTest::mouseClick(W().TabStrip(), Qt::LeftButton, {}, W().TabStrip()->tabRect(1).center());
    ASSERT_EQ(State().CurrentNetlist(), var1);
    QTest::keyClick(&W(), Qt::Key_F6, Qt::ShiftModifier);
    auto* other = dynamic_cast<frmSpliceTable*>(TableFormOf(var1->SpliceTable));
    ASSERT_EQ(W().ActiveTableForm(), other);
    click("Paste");
    EXPECT_EQ(Rows(*var1->SpliceTable), QStringList({"1,A", "2,D"}));
    EXPECT_TRUE(IsModified());
}

// An edit open in MAIN's Splices window when the user clicks another netlist's tab (which takes
// no focus) or the tab pop-up's Delete: the editor's question first; Cancel keeps the edit and
// the netlist, OK drops the typed value and the switch goes on.
TEST_F(EditCommands, AnOpenEditIsAskedAboutBeforeTheNetlistChanges) {
    QString name = "VAR1";
    ASSERT_TRUE(AddNetlist(name));
    std::shared_ptr<CNetList> var1 = State().CurrentNetlist();
    QTest::mouseClick(W().TabStrip(), Qt::LeftButton, {}, W().TabStrip()->tabRect(0).center());
    ASSERT_EQ(State().CurrentNetlist(), State().MainNetlist());
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    const struct {
        bool popupDelete;
        MsgResult answer;
    } cases[] = {
        {false, MsgResult::Cancel},
        {true, MsgResult::Cancel},
        {false, MsgResult::OK},
    };
    for (const auto& c : cases) {
        frmSpliceTable* window = SplicesWithRows();
        GridKeys::EditCell(window->Grid(), 1, 1, "9");
        ASSERT_TRUE(TableWindowState::Current().EditingInProcess);
        {
            PromptScript prompts;
            prompts.ExpectMessage(c.answer, QStringLiteral("New data will be lost."));
            if (c.popupDelete) {
                Item("mnuPopDeleteNetlist")->trigger();
            } else {
                QTest::mouseClick(W().TabStrip(), Qt::LeftButton, {},
                                  W().TabStrip()->tabRect(1).center());
            }
        }
        const bool kept = c.answer == MsgResult::Cancel;
        EXPECT_EQ(TableWindowState::Current().EditingInProcess, kept) << c.popupDelete;
        EXPECT_EQ(State().CurrentNetlist(), kept ? State().MainNetlist() : var1) << c.popupDelete;
        EXPECT_EQ(W().TabStrip()->currentIndex(), kept ? 0 : 1) << c.popupDelete;
        EXPECT_EQ(State().Netlists().Count(), 2);
        EXPECT_EQ(Rows(*State().MainNetlist()->SpliceTable), QStringList({"1,A", "2,D"}));
        EXPECT_EQ(Item("mnuFile")->isEnabled(), !kept);
        if (kept) GridKeys::Key(window->Grid(), Qt::Key_Escape);
        ASSERT_FALSE(TableWindowState::Current().EditingInProcess);
    }
}

}  // namespace
