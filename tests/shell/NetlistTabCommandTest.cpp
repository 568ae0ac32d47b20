// The netlist tab commands (new, rename, delete, switching, the tab bar's pop-up) and the two
// netlist dialogs, on the real main window offscreen, the dialogs driven by keys.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DialogScript.h"
#include "DocumentTestAccess.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CCodeTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/NetlistTeardown.h"
#include "model/modNetlists.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmDeleteNetlist.h"
#include "shell/frmRenameNetlist.h"

namespace {

// The netlist dialogs' name box (frmRenameNetlist) and list (frmDeleteNetlist).
QLineEdit* NameBox(const QWidget& dialog) { return Child<QLineEdit>(&dialog, "txtNetlist"); }
QComboBox* NetlistList(const QWidget& dialog) { return Child<QComboBox>(&dialog, "cmbNetlists"); }

// Types `text` over the proposed name and presses Enter.
void TypeName(const QString& text, bool unique = false) {
    // OnDialog sets up the action for the next frmRenameNetlist shown, so TypeName must run before
    // the command that opens the dialog, as each test does.
    OnDialog<frmRenameNetlist>([text, unique](frmRenameNetlist& d) {
        // optUnique makes the new netlist's fixture its own instead of linked to MAIN's, as
        // NewNetlistTabProposesANameAndAddsALinkedNetlist shows.
        if (unique) Child<QRadioButton>(&d, "optUnique")->setChecked(true);
        // The typed text replaces the proposed name, since the dialog opens with it selected.
        QTest::keyClicks(NameBox(d), text);
        QTest::keyClick(NameBox(d), Qt::Key_Return);
    });
}

// Cancels the next rename dialog; the command then adds or renames nothing.
void PressEscape() {
    OnDialog<frmRenameNetlist>(
        [](frmRenameNetlist& d) { QTest::keyClick(NameBox(d), Qt::Key_Escape); });
}

class NetlistTabs : public ShellTest {
protected:
    // Each test starts from the empty fixture copied as TABS.qvf and open, with the main netlist
    // only.
    void SetUp() override {
        ShellTest::SetUp();
        UseStubTableForms();
        path_ = CopyFixture("empty.qvf", "TABS.qvf");
        SessionDocumentKeeper::Open(SystemPath(path_), false);
        ASSERT_TRUE(OpenState());
        ASSERT_EQ(State().Netlists().Count(), 1);
    }
    // UpperCase in the document's parameters decides whether typed letters of a name are
    // upper-cased (1) or kept (0), as NameBoxFiltersTypedKeys shows.
    void SetUpperCase(int value) {
        State().ParamList().SetVal(QStringLiteral("UpperCase"), Variant(int16_t(value)));
    }
    // The name is taken by value because AddNetlist can rewrite its argument; a failed ASSERT here
    // ends only this helper, not the calling test.
    void Add(QString name) { ASSERT_TRUE(AddNetlist(name)); }
    // The Edit menu drops down (its items follow the document then).
    void OpenEdit() { emit Item("mnuEdit")->menu()->aboutToShow(); }
    QStringList MenuCaptions() {
        QStringList captions;
        for (QAction* item : W().NetlistMenuItems()) captions << item->text();
        return captions;
    }
    QStringList TabCaptions() {
        QStringList captions;
        for (int i = 0; i < W().TabCount(); ++i) captions << W().TabCaption(i);
        return captions;
    }
    // Tab, check mark and current netlist agree.
    void ExpectInStep() {
        // Tab, current netlist and menu agree: the tab's caption is the current netlist's name,
        // and only the item at the tab's index is checked.
        const int tab = W().TabStrip()->currentIndex();
        ASSERT_TRUE(State().CurrentNetlist());
        EXPECT_EQ(W().TabCaption(tab), State().CurrentNetlist()->NetlistName());
        const QList<QAction*> items = W().NetlistMenuItems();
        for (int i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->isChecked(), i == tab) << i;
    }
    QString path_;
};

TEST_F(NetlistTabs, NewNetlistTabProposesANameAndAddsALinkedNetlist) {
    // UpperCase 1 and an unmodified document, so the add can be seen to set the modified flag.
    SetUpperCase(1);
    State().SetModified(false);
    OnDialog<frmRenameNetlist>([](frmRenameNetlist& d) {
        EXPECT_EQ(d.windowTitle(), "New Netlist");
        EXPECT_EQ(Child<QLabel>(&d, "lblInstructions")->text(),
                  "Enter a name for the New Netlist:");
        // With one netlist the proposed name is NETLIST1, fully selected so typing replaces it.
        EXPECT_EQ(NameBox(d)->text(), "NETLIST1");
        EXPECT_EQ(NameBox(d)->selectedText(), "NETLIST1");
        EXPECT_TRUE(Child<QGroupBox>(&d, "frmOption")->isVisible());
        // optMain is the default: the new netlist's fixture is linked to MAIN's, seen below as
        // gridMain set.
        EXPECT_TRUE(Child<QRadioButton>(&d, "optMain")->isChecked());
        EXPECT_TRUE(Child<QPushButton>(&d, "cmdOK")->isDefault());
        // Enter in the name box accepts through the default OK button.
        QTest::keyClick(NameBox(d), Qt::Key_Return);
    });
    OpenEdit();
    Item("mnuAddNetlist")->trigger();
    EXPECT_EQ(TabCaptions(), QStringList({"MAIN", "NETLIST1"}));
    EXPECT_EQ(MenuCaptions(), QStringList({"MAIN", "NETLIST1"}));
    ExpectInStep();
    CNetList& added = *State().CurrentNetlist();
    EXPECT_EQ(added.NetlistName(), "NETLIST1");
    // The linked netlist uses MAIN's fixture grid, and its table 3 starts empty.
    EXPECT_TRUE(added.FixtureTable->gridMain);
    EXPECT_EQ(added.GetTable(3)->gridarray.RowCount(), 0);
    EXPECT_TRUE(State().DocumentModified());

    // Unique to Tab: the fixture is the netlist's own.
    TypeName("own", true);
    Item("mnuPopAddNetlist")->trigger();
    ASSERT_EQ(State().CurrentNetlist()->NetlistName(), "OWN");
    EXPECT_FALSE(State().CurrentNetlist()->FixtureTable->gridMain);

    // Escape (as Cancel) adds nothing.
    PressEscape();
    OpenEdit();
    Item("mnuAddNetlist")->trigger();
    // Still three tabs after Escape: MAIN, NETLIST1 and OWN.
    EXPECT_EQ(W().TabCount(), 3);
    EXPECT_EQ(State().Netlists().Count(), 3);
}

TEST_F(NetlistTabs, NameBoxFiltersTypedKeys) {
    // One case per UpperCase setting and character set: the keys typed, the name the box keeps,
    // and the beeps for refused characters.
    struct Case {
        int upperCase;
        const char* typed;
        const char* expected;
        int beeps;
    };
    const QString twenty(20, QLatin1Char('X'));
    // Example: "a b!" with UpperCase 1 keeps "AB"; the space and "!" are refused with a beep each,
    // 2 beeps; in "q\"'z" both quotes are refused.
    for (const Case& c :
         {Case{1, "a b!", "AB", 2}, Case{0, "a b!", "ab", 2}, Case{0, "q\"'z", "qz", 2}}) {
        SCOPED_TRACE(c.typed);
        SetUpperCase(c.upperCase);
        PromptScript prompts;
        QString seen;
        OnDialog<frmRenameNetlist>([&](frmRenameNetlist& d) {
            QTest::keyClicks(NameBox(d), QString::fromLatin1(c.typed));
            seen = NameBox(d)->text();
            // A 21st character cannot be typed.
            NameBox(d)->setText(twenty);
            QTest::keyClicks(NameBox(d), "Y");
            EXPECT_EQ(NameBox(d)->text(), twenty);
            QTest::keyClick(NameBox(d), Qt::Key_Escape);
        });
        bool link = false;
        // AddNetlist called directly with the proposed name "P"; Escape in the dialog returns an
        // empty name.
        EXPECT_EQ(frmRenameNetlist::AddNetlist(&W(), "P", link), "");  // Escape empties it
        EXPECT_EQ(seen, c.expected);
        // One beep more than refused characters: the Y refused at the 20-character limit.
        EXPECT_EQ(prompts.BeepCount(), c.beeps + 1);
    }
}

// A name pasted into the box (Ctrl+V) passes the rule of typed keys: refused characters are
// left out with a beep, so a PID export of the document can be read back.
TEST_F(NetlistTabs, NameBoxFiltersPastedText) {
    struct Case {
        const char* item;
        int upperCase;
        const char* pasted;
        const char* name;
    };
    // Gives the document a netlist besides MAIN before the loop; the rename case renames the
    // current netlist, which by then is the X the second case added.
    Add("OLD");
    for (const Case& c :
         {Case{"mnuAddNetlist", 1, "a b", "AB"}, Case{"mnuPopAddNetlist", 0, "X!", "X"},
          Case{"mnuRenameNetlist", 0, "q\"'z", "qz"}}) {
        SCOPED_TRACE(c.pasted);
        SetUpperCase(c.upperCase);
        // The clipboard holds the text Ctrl+V pastes into the name box.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        PromptScript prompts;
        OnDialog<frmRenameNetlist>([](frmRenameNetlist& d) {
            QTest::keyClick(NameBox(d), Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(NameBox(d), Qt::Key_Return);
        });
        OpenEdit();
        Item(c.item)->trigger();
        EXPECT_EQ(W().TabCaption(W().TabStrip()->currentIndex()), c.name);
        EXPECT_EQ(State().CurrentNetlist()->NetlistName(), c.name);
        // At least one beep for the refused characters: a space, "!" or quotes.
        EXPECT_GE(prompts.BeepCount(), 1);
    }
}

TEST_F(NetlistTabs, RefusedNamesComeBackOrStop) {
    Add("VAR1");
    std::shared_ptr<CNetList> manualNetlist = State().CurrentNetlist();
    // Made manual by hand, with one code row naming its block BLOCK1, so that block name is taken.
    manualNetlist->netlistType = NetlistType::Manual;
    RecordArray& code = manualNetlist->CodeTable->gridarray;
    // One row, the column count kept; rows are numbered from 1.
    code.ReDim(1, code.ColumnCount());
    code.Set(1, CCodeTable::colNetList, Variant(QStringLiteral("BLOCK1")));

    PromptScript prompts;
    // Expected in order: the reserved name first, then the existing name.
    prompts.ExpectMessage(MsgResult::OK, "Netlist Name is Reserved!", MsgIcon::Exclamation);
    prompts.ExpectMessage(MsgResult::OK, "Netlist Exists!", MsgIcon::Exclamation);
    OnDialog<frmRenameNetlist>([](frmRenameNetlist& d) {
        // The check ignores case: the lower-case text is refused as the reserved name.
        NameBox(d)->setText("manual netlists");  // pasted: no filter
        // The dialog comes back after each refused name; this handler serves the second dialog,
        // and its PressEscape sets up the third.
        OnDialog<frmRenameNetlist>([](frmRenameNetlist& again) {
            PressEscape();  // the third time
            // "var1" matches VAR1 whatever the case, giving the "Netlist Exists!" box.
            QTest::keyClicks(NameBox(again), "var1");
            QTest::keyClick(NameBox(again), Qt::Key_Return);
        });
        QTest::keyClick(NameBox(d), Qt::Key_Return);
    });
    OpenEdit();
    Item("mnuAddNetlist")->trigger();
    // The answer above came back twice; the third dialog was cancelled.
    EXPECT_EQ(W().TabCount(), 2);

    prompts.ExpectMessage(MsgResult::OK, "Only Unique Names Are Allowed", MsgIcon::Critical,
                          "Duplicate Name");
    // "block1" against the code block BLOCK1: taken, with a critical box titled Duplicate Name.
    TypeName("block1");
    OpenEdit();
    Item("mnuAddNetlist")->trigger();
    EXPECT_EQ(W().TabCount(), 2);
    EXPECT_EQ(State().Netlists().Count(), 2);
    // The second line says why the name is taken.
    EXPECT_EQ(prompts.Boxes().back().text,
              "Only Unique Names Are Allowed\nA code block of the manual netlists already uses "
              "the name \"block1\": choose another name for the netlist.");
}

TEST_F(NetlistTabs, RenameLeavesMainAndSameNamesAlone) {
    Add("NETLIST1");
    W().show();
    // MAIN is made both the visible tab and the current netlist before Rename is checked.
    W().SetVisibleTab(0);
    QString main = "MAIN";
    SelectNetlist(main);
    OpenEdit();
    EXPECT_FALSE(Item("mnuRenameNetlist")->isEnabled());
    // The handler itself must refuse MAIN, not only the disabled item: it is called directly, and
    // a dialog would fail the test.
    W().Tabs().mnuRenameNetlist_Click();  // no dialog: the strict prompter would fail it

    // The pop-up on MAIN's tab offers neither Delete nor Rename.
    LazyTabBar* bar = W().TabStrip();
    // A right press alone opens the pop-up; the test waits for it to show.
    QTest::mousePress(bar, Qt::RightButton, {}, bar->tabRect(0).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return PopNetlistMenu(W())->isVisible(); }, 2000));
    EXPECT_FALSE(Item("mnuPopDeleteNetlist")->isEnabled());
    EXPECT_FALSE(Item("mnuPopRenameNetlist")->isEnabled());
    EXPECT_TRUE(Item("mnuPopAddNetlist")->isEnabled());
    PopNetlistMenu(W())->close();
    // The release comes after the pop-up is closed, and tab 0 stays current.
    QTest::mouseRelease(bar, Qt::RightButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(bar->currentIndex(), 0);

    QTest::mousePress(bar, Qt::RightButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(bar->currentIndex(), 0);  // the right button does not switch
    PopNetlistMenu(W())->close();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(State().CurrentNetlist()->NetlistName(), "NETLIST1");
    QTest::mousePress(bar, Qt::RightButton, {}, bar->tabRect(1).center());
    EXPECT_TRUE(Item("mnuPopRenameNetlist")->isEnabled());
    PopNetlistMenu(W())->close();

    State().SetModified(false);
    OnDialog<frmRenameNetlist>([](frmRenameNetlist& d) {
        EXPECT_EQ(d.windowTitle(), "Rename Netlist");
        EXPECT_EQ(Child<QLabel>(&d, "lblInstructions")->text(), "Enter a New Name for the Netlist");
        EXPECT_FALSE(Child<QGroupBox>(&d, "frmOption")->isVisible());
        EXPECT_EQ(NameBox(d)->selectedText(), "NETLIST1");
        // The same name in another case: the tab stays NETLIST1 and the document stays unmodified.
        QTest::keyClicks(NameBox(d), "netlist1");
        QTest::keyClick(NameBox(d), Qt::Key_Return);
    });
    Item("mnuPopRenameNetlist")->trigger();
    EXPECT_EQ(TabCaptions(), QStringList({"MAIN", "NETLIST1"}));
    EXPECT_FALSE(State().DocumentModified());
}

TEST_F(NetlistTabs, RenameMovesSequenceRowsTabItemAndDirectory) {
    Add("NETA");
    Add("OTHER");
    CSequenceTable& sequence = *State().MainNetlist()->SequenceTable;
    // Two Sequence rows, TEST on NETA and on OTHER; renaming NETA must rewrite only the row naming
    // it.
    sequence.gridarray.ReDim(2, sequence.gridarray.ColumnCount());
    for (int row : {1, 2}) {
        sequence.gridarray.Set(row, CSequenceTable::colCommand, Variant(QStringLiteral("TEST")));
    }
    sequence.gridarray.Set(1, CSequenceTable::colParameter, Variant(QStringLiteral("NETA")));
    sequence.gridarray.Set(2, CSequenceTable::colParameter, Variant(QStringLiteral("OTHER")));
    W().TabStrip()->tabBarClicked(1);
    ASSERT_EQ(State().CurrentNetlist()->NetlistName(), "NETA");

    TypeName("NETB");
    OpenEdit();
    Item("mnuRenameNetlist")->trigger();
    EXPECT_EQ(TabCaptions(), QStringList({"MAIN", "NETB", "OTHER"}));
    EXPECT_EQ(MenuCaptions(), QStringList({"MAIN", "NETB", "OTHER"}));
    EXPECT_EQ(State().CurrentNetlist()->NetlistName(), "NETB");
    // GetNetlist ignores case: "netb" finds NETB.
    EXPECT_EQ(GetNetlist("netb"), State().CurrentNetlist());
    EXPECT_FALSE(GetNetlist("NETA"));
    EXPECT_EQ(sequence.gridarray.At(1, CSequenceTable::colParameter).ToString(), "NETB");
    EXPECT_EQ(sequence.gridarray.At(2, CSequenceTable::colParameter).ToString(), "OTHER");
    QStringList directory;
    // The main netlist's own grid lists the netlists, their names in column 1.
    const RecordArray& rows = State().MainNetlist()->gridarray;
    for (int r = 1; r <= rows.RowCount(); ++r) directory << rows.At(r, 1).ToString();
    EXPECT_TRUE(directory.contains("NETB")) << directory.join(",").toStdString();
    EXPECT_FALSE(directory.contains("NETA"));
    EXPECT_TRUE(State().DocumentModified());

    // NETB now comes last; the Delete dialog lists it last. Cancel: nothing, no message.
    QStringList listed;
    // The Delete dialog's list is fixed, not editable, starts at its first entry, and never holds
    // MAIN.
    OnDialog<frmDeleteNetlist>([&](frmDeleteNetlist& d) {
        QComboBox* list = NetlistList(d);
        for (int i = 0; i < list->count(); ++i) listed << list->itemText(i);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_FALSE(list->isEditable());
        EXPECT_TRUE(Child<QPushButton>(&d, "cmdOK")->font().bold());
        Child<QPushButton>(&d, "cmdCancel")->click();
    });
    OpenEdit();
    Item("mnuDeleteNetlist")->trigger();
    EXPECT_EQ(listed, QStringList({"OTHER", "NETB"}));
    EXPECT_EQ(State().Netlists().Count(), 3);
}

// The Delete dialog offers every netlist but MAIN; the manual netlist, and a netlist the
// Sequence table still names, are refused with a box and stay.
TEST_F(NetlistTabs, DeleteRefusesTheManualNetlistAndOneTheSequenceNames) {
    Add("TAB2");
    Add("MANUAL NETLISTS");
    CSequenceTable& sequence = *State().MainNetlist()->SequenceTable;
    sequence.gridarray.ReDim(1, sequence.gridarray.ColumnCount());
    // " tab2 " in lower case with spaces still counts as naming TAB2: the Sequence check trims and
    // ignores case.
    sequence.gridarray.Set(1, CSequenceTable::colParameter, Variant(QStringLiteral(" tab2 ")));
    struct Case {
        const char* chosen;
        const char* message;
    } cases[] = {
        {"MANUAL NETLISTS", "Manual Netlist must be deselected in File|Properties!"},
        {"TAB2",
         "All occurrences of 'TAB2' in the Sequence Table must be \r\nremoved before deleting "
         "'TAB2'."},
    };
    for (const Case& c : cases) {
        QStringList listed;
        OnDialog<frmDeleteNetlist>([&](frmDeleteNetlist& d) {
            QComboBox* list = NetlistList(d);
            for (int i = 0; i < list->count(); ++i) listed << list->itemText(i);
            list->setCurrentText(c.chosen);
            Child<QPushButton>(&d, "cmdOK")->click();
        });
        PromptScript prompts;
        // QString() as the expected text gives one OK answer to whatever box comes; the text is
        // checked below for each case.
        prompts.ExpectMessage(MsgResult::OK, QString());
        OpenEdit();
        Item("mnuDeleteNetlist")->trigger();
        // MAIN is never listed; the order follows the document's netlists.
        EXPECT_EQ(listed, QStringList({"TAB2", "MANUAL NETLISTS"})) << c.chosen;
        ASSERT_EQ(prompts.Boxes().size(), 1u) << c.chosen;
        EXPECT_EQ(prompts.Boxes().back().text, c.message);
        EXPECT_EQ(State().Netlists().Count(), 3) << c.chosen;
    }
}

TEST_F(NetlistTabs, DeletingTheActiveTabKeepsTabMenuAndNetlistInStep) {
    Add("A");
    Add("B");
    Add("C");
    W().TabStrip()->tabBarClicked(1);
    ASSERT_EQ(State().CurrentNetlist()->NetlistName(), "A");
    // Unmodified, so the delete can be seen to set the flag.
    State().SetModified(false);

    OnDialog<frmDeleteNetlist>([](frmDeleteNetlist& d) {
        EXPECT_EQ(d.windowTitle(), "Delete Netlist");
        // The list starts at the current netlist A; Enter in the list accepts.
        EXPECT_EQ(NetlistList(d)->currentText(), "A");
        QTest::keyClick(NetlistList(d), Qt::Key_Return);
    });
    OpenEdit();
    Item("mnuDeleteNetlist")->trigger();
    EXPECT_EQ(TabCaptions(), QStringList({"MAIN", "B", "C"}));
    EXPECT_EQ(MenuCaptions(), QStringList({"MAIN", "B", "C"}));
    // Each item carries its position in an "Index" property, renumbered after the delete: C moves
    // from 3 to 2.
    EXPECT_EQ(W().NetlistMenuItems()[2]->property("Index").toInt(), 2);
    EXPECT_FALSE(GetNetlist("A"));
    // MAIN, B and C remain.
    EXPECT_EQ(State().Netlists().Count(), 3);
    EXPECT_TRUE(State().DocumentModified());
    ExpectInStep();

    // Rename proposes the name of the tab the user sees.
    QString proposed;
    OnDialog<frmRenameNetlist>([&](frmRenameNetlist& d) {
        proposed = NameBox(d)->text();
        QTest::keyClick(NameBox(d), Qt::Key_Escape);
    });
    OpenEdit();
    Item("mnuRenameNetlist")->trigger();
    EXPECT_EQ(proposed, State().CurrentNetlist()->NetlistName());
    EXPECT_EQ(proposed, W().TabCaption(W().TabStrip()->currentIndex()));

    // Deleting another netlist leaves the current one current.
    const std::shared_ptr<CNetList> current = State().CurrentNetlist();
    // Deletes by name, without the dialog, whichever of B and C is not current.
    W().Tabs().DeleteNetlist(current->NetlistName() == "B" ? "C" : "B");
    EXPECT_EQ(State().CurrentNetlist(), current);
    ExpectInStep();

    PromptScript prompts;
    // An unknown name gives the "Netlist not found" box and deletes nothing; two tabs remain, MAIN
    // and the current one.
    prompts.ExpectMessage(MsgResult::OK, "Netlist not found");
    W().Tabs().DeleteNetlist("NOPE");
    EXPECT_EQ(W().TabCount(), 2);
}

TEST_F(NetlistTabs, ManualNetlistTabIsBlueAndShowsItsFixtureAndCode) {
    W().show();
    Add("MANUAL NETLISTS");
    std::shared_ptr<CNetList> manual = State().CurrentNetlist();
    manual->netlistType = NetlistType::Manual;
    // Add appends, so the new netlist's tab is last.
    const int tab = W().TabCount() - 1;  // the tab of the netlist added last
    ASSERT_EQ(W().TabCaption(tab), "MANUAL NETLISTS");
    EXPECT_TRUE(TabPaintedIn(W(), tab, QColor(0, 0, 255)));
    EXPECT_FALSE(TabPaintedIn(W(), 0, QColor(0, 0, 255)));
    // Switching away and back shows that selecting the manual netlist's tab shows its tables 2 and
    // 15.
    W().TabStrip()->tabBarClicked(0);
    ASSERT_EQ(State().CurrentNetlist(), State().MainNetlist());
    W().TabStrip()->tabBarClicked(tab);
    EXPECT_EQ(State().CurrentNetlist(), manual);
    ASSERT_TRUE(TableFormOf(manual->GetTable(2)) && TableFormOf(manual->GetTable(15)));
    EXPECT_TRUE(TableFormOf(manual->GetTable(2))->IsVisible());
    EXPECT_TRUE(TableFormOf(manual->GetTable(15))->IsVisible());
    EXPECT_TRUE(TabPaintedIn(W(), tab, QColor(0, 0, 255)));
}

// As a user: right-click the tab bar, New Netlist Tab, type, Enter; then click MAIN's tab.
TEST_F(NetlistTabs, EndToEndThroughThePopUp) {
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    LazyTabBar* bar = W().TabStrip();
    // A point 5 pixels from the bar's right edge, checked to be on no tab, so the pop-up opens
    // from the empty part of the bar.
    const QPoint free(bar->width() - 5, bar->height() / 2);  // right of the last tab
    ASSERT_EQ(bar->tabAt(free), -1);
    QTest::mousePress(bar, Qt::RightButton, {}, free);
    // Press and release are both sent before the test waits for the menu to show.
    QTest::mouseRelease(bar, Qt::RightButton, {}, free);
    QMenu* pop = PopNetlistMenu(W());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pop->isVisible(); }, 2000));
    // The dialog handler is set up before the pop-up item opens the dialog.
    TypeName("wiring");
    // The item is chosen as the keyboard would: made active, then Enter.
    pop->setActiveAction(Item("mnuPopAddNetlist"));
    QTest::keyClick(pop, Qt::Key_Return);
    // The add may finish only after the menu closes, so the test waits up to 3 seconds for the
    // second tab.
    ASSERT_TRUE(QTest::qWaitFor([&] { return W().TabCount() == 2; }, 3000));
    EXPECT_EQ(W().TabCaption(1), "wiring");
    EXPECT_EQ(W().TabStrip()->currentIndex(), 1);
    EXPECT_EQ(State().CurrentNetlist()->NetlistName(), "wiring");

    QTest::mouseClick(W().TabStrip(), Qt::LeftButton, {}, W().TabStrip()->tabRect(0).center());
    EXPECT_EQ(State().CurrentNetlist(), State().MainNetlist());
    ExpectInStep();
}

// The tab strip and the netlist menu follow the document's netlists whoever changes them: a
// document layer that adds, renames or removes a netlist without the main window sees its tab
// and its menu item come, change and go.
TEST_F(NetlistTabs, TabsFollowNetlistsChangedOutsideTheWindow) {
    // Each case changes the netlists through the model alone, never through the window, and gives
    // the tab list expected after it; the cases run in order on one document.
    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList tabs;
    };
    const Case cases[] = {
        // as a document reader or an import makes a netlist
        {"added", [] { ASSERT_TRUE(AddNetlistData("Loaded")); }, {"MAIN", "Loaded"}},
        {"another added",
         [] { ASSERT_TRUE(AddNetlistData("Second")); },
         {"MAIN", "Loaded", "Second"}},
        // renamed in the collection: the tab keeps its place
        {"renamed",
         [] { ASSERT_TRUE(State().Netlists().Rename("LOADED", "Renamed")); },
         {"MAIN", "Renamed", "Second"}},
        {"removed", [] { ASSERT_TRUE(State().Netlists().Remove("SECOND")); }, {"MAIN", "Renamed"}},
        // the document goes
        {"all destroyed", [] { DestroyAllNetlists(); }, {"MAIN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(TabCaptions(), c.tabs);
        EXPECT_EQ(MenuCaptions(), c.tabs);
    }
}

}  // namespace
