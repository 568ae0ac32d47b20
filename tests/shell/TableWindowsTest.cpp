// The table windows in the main window: the Netlist Tables menu, the tables toolbar, View All,
// Hide All, the Window menu's arrangements and defaults, the toolbar toggle and the reset.
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>

#include "ProgramMainWindow.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modTableWindows.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/NetlistTeardown.h"
#include "model/modNetlists.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/modDisplaySettings.h"

namespace {

class TableWindows : public LayoutShellTest {
protected:
    void SetUp() override {
        LayoutShellTest::SetUp();
        UseStubTableForms();
    }
    void Open(const char* fixture) {
        QString path = CopyFixture(fixture);
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ASSERT_TRUE(OpenState());
    }
    void Select(const QString& netlist) {
        QString name = netlist;
        ASSERT_TRUE(SelectNetlist(name));
    }
    // Captions of the shown child windows in the order they were first shown.
    QStringList Shown() const {
        QStringList captions;
        for (QMdiSubWindow* child :
             ProgramMainWindow().MdiArea()->subWindowList(QMdiArea::CreationOrder)) {
            if (child->isVisible()) captions << child->windowTitle();
        }
        return captions;
    }
    QString Active() const {
        QMdiSubWindow* active = ProgramMainWindow().MdiArea()->activeSubWindow();
        return active ? active->windowTitle() : QString();
    }
    StubTableForm* Form(CNetList& netlist, int16_t index) {
        return dynamic_cast<StubTableForm*>(TableFormOf(netlist.GetTable(index)));
    }
    QMdiSubWindow* Sub(const QString& caption) {
        for (QMdiSubWindow* child : W().MdiArea()->subWindowList()) {
            if (child->windowTitle() == caption) return child;
        }
        return nullptr;
    }
    QString SequenceImage() {
        return Button("Sequence")->property(modDisplaySettings::kImage).toString();
    }
};

TEST_F(TableWindows, ViewAllShowsTheNonEmptyTablesInOrderAndTheLastIsActive) {
    Open("two_variants.qvf");
    struct Case {
        const char* netlist;
        QStringList shown;
    };
    const Case cases[] = {
        // own rows in Connectors, Wires, Pins and Fixture
        {"VAR1", {"Connectors", "Wires", "Pins", "Fixture Connections"}},
        // Fixture empty but linked to MAIN
        {"VAR2", {"Connectors", "Pins", "Groups", "Fixture Connections"}},
        // the manual netlist: its linked Fixture, then its Code table
        {"MANUAL NETLISTS", {"Fixture Connections", "Manual Netlists"}},
    };
    for (const Case& c : cases) {
        Select(c.netlist);
        W().Windows().mnuViewAll_Click();
        EXPECT_EQ(Shown(), c.shown) << c.netlist;
        EXPECT_EQ(Active(), c.shown.last()) << c.netlist;
        W().Windows().mnuHideAll_Click();
        EXPECT_TRUE(Shown().isEmpty()) << c.netlist;
    }
}

TEST_F(TableWindows, ViewAllOnEmptyTablesShowsNothingAndHideAllOnlyResetsTheSequenceButton) {
    Open("empty.qvf");
    Button("ViewAll")->trigger();
    EXPECT_TRUE(Shown().isEmpty());
    // An empty Code table shows on a manual netlist, an empty Fixture when linked to MAIN.
    State().CurrentNetlist()->netlistType = NetlistType::Manual;
    State().CurrentNetlist()->FixtureTable->gridMain = true;
    W().Windows().mnuViewAll_Click();
    EXPECT_EQ(Shown(), QStringList({"Fixture Connections", "Manual Netlists"}));
    W().Windows().mnuHideAll_Click();

    W().ShowHideButton(false);
    ASSERT_EQ(SequenceImage(), "Hide");
    W().ShowHideButton(true);
    Button("HideAll")->trigger();
    EXPECT_EQ(SequenceImage(), "Show");
    EXPECT_EQ(Item("mnuShowHide")->text(), "Show");
}

TEST_F(TableWindows, HideAllUnloadsEveryWindowAndStopsAtOneThatKeepsItsEdit) {
    Open("two_variants.qvf");
    CNetList& main = *State().MainNetlist();
    W().Windows().mnuViewAll_Click();
    W().Windows().mnuShowHide_Click();
    ASSERT_EQ(SequenceImage(), "Hide");
    W().Windows().ShowTable(TableKind::Colors);
    ASSERT_EQ(Active(), "Wire Colors");
    Form(main, 4)->refuseClose = true;

    W().Windows().mnuHideAll_Click();
    // The refusing window stops it: nothing else closed, the Sequence button as it was.
    EXPECT_EQ(Shown().size(), 6);
    EXPECT_EQ(SequenceImage(), "Hide");
    UnloadAllChildForms(SessionAnnouncer(), OpenState());
    EXPECT_EQ(Shown().size(), 6);

    Form(main, 4)->refuseClose = false;
    Item("mnuHideAll")->trigger();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(SequenceImage(), "Show");
}

TEST_F(TableWindows, MenuItemsAndToolbarButtonsShowTheirTables) {
    Open("two_variants.qvf");
    Select("VAR1");
    CNetList& var1 = *State().CurrentNetlist();
    CNetList& main = *State().MainNetlist();
    struct Case {
        const char* item;
        CNetList* netlist;
        int16_t index;
    };
    const Case cases[] = {
        {"mnuConnectorTable", &var1, 3}, {"mnuSwitchesTable", &var1, 12},
        {"mnuWireTable", &var1, 5},      {"mnuPinsTable", &var1, 6},
        {"mnuSpliceTable", &var1, 7},    {"mnuComponentTable", &var1, 8},
        {"mnuGroupTable", &var1, 1},     {"mnuReverseTable", &var1, 14},
        {"mnuFixtureTable", &var1, 2},   {"mnuColorTable", &main, 4},
        {"mnuMessageTable", &main, 9},   {"mnuTestParameterTable", &main, 10},
    };
    for (const Case& c : cases) {
        QAction* item = Item(c.item);
        item->setEnabled(true);
        item->trigger();
        StubTableForm* form = Form(*c.netlist, c.index);
        EXPECT_TRUE(form->IsVisible()) << c.item;
        EXPECT_EQ(W().ActiveTableForm(), form) << c.item;
    }
    W().Windows().mnuHideAll_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The tables toolbar goes by the button's caption, trimmed.
    Button("Splices")->trigger();
    EXPECT_EQ(W().ActiveTableForm(), Form(var1, 7));
    W().Windows().tablesToolBar_ButtonClick(QStringLiteral("  Fixture "));
    EXPECT_EQ(W().ActiveTableForm(), Form(var1, 2));
    W().Windows().tablesToolBar_ButtonClick(QStringLiteral("Nothing"));
    EXPECT_EQ(W().ActiveTableForm(), Form(var1, 2));

    // The Window menu lists the open windows, the active one checked.
    QMenu* window = W().findChild<QMenu*>("mnuWindow");
    emit window->aboutToShow();
    QStringList listed;
    for (QAction* action : window->actions()) {
        if (action->text().contains(QRegularExpression("^&\\d ")))
            listed << action->text() + (action->isChecked() ? "*" : "");
    }
    EXPECT_EQ(listed, QStringList({"&1 Splices", "&2 Fixture Connections*"}));
}

TEST_F(TableWindows, ArrangementsLeaveTheSequenceWindowAtItsPlace) {
    Open("two_variants.qvf");
    StoreRect("Sequence");
    W().Windows().mnuViewAll_Click();  // Connectors, Wires, Pins, Fixture of MAIN
    W().Windows().mnuShowHide_Click();
    QMdiSubWindow* sequence = Sub("Sequence");
    ASSERT_NE(sequence, nullptr);
    // Its stored place, and the main window's height less 2300.
    const QRect place(100, 200, 500, 800 - 230);
    const QRect area = W().MdiArea()->viewport()->rect();

    // Cascaded windows keep the sizes their layouts gave them, with room for rows.
    const QStringList cascaded = {"Connectors", "Wires", "Pins", "Fixture Connections"};
    QList<QSize> sizes;
    for (const QString& caption : cascaded) sizes << Sub(caption)->size();
    W().Windows().mnuCascade_Click();
    EXPECT_EQ(sequence->geometry(), place);
    EXPECT_NE(Sub("Connectors")->pos(), Sub("Wires")->pos());
    for (int i = 0; i < cascaded.size(); ++i) {
        EXPECT_GE(Sub(cascaded[i])->width(), sizes[i].width()) << cascaded[i].toStdString();
        EXPECT_GE(Sub(cascaded[i])->height(), area.height() / 2) << cascaded[i].toStdString();
        EXPECT_TRUE(area.contains(Sub(cascaded[i])->geometry())) << cascaded[i].toStdString();
    }

    // Tiled, the tables share the room to the right of the Sequence window, the largest it
    // leaves: none is under it.
    const QRect room(QPoint(place.right() + 1, 0), area.bottomRight());
    Item("mnuTileVertical")->trigger();
    EXPECT_EQ(sequence->geometry(), place);
    for (const char* caption : {"Connectors", "Wires", "Pins", "Fixture Connections"}) {
        EXPECT_TRUE(room.contains(Sub(caption)->geometry())) << caption;
        EXPECT_EQ(Sub(caption)->height(), room.height()) << caption;
        EXPECT_NEAR(Sub(caption)->width(), room.width() / 4, 1) << caption;
    }
    Item("mnuTileHorizontal")->trigger();
    EXPECT_EQ(sequence->geometry(), place);
    for (const char* caption : {"Connectors", "Wires", "Pins", "Fixture Connections"}) {
        EXPECT_TRUE(room.contains(Sub(caption)->geometry())) << caption;
        EXPECT_EQ(Sub(caption)->width(), room.width()) << caption;
        EXPECT_NEAR(Sub(caption)->height(), room.height() / 4, 1) << caption;
    }
    // Without the Sequence window, the whole area; the Sequence window stays hidden.
    W().Windows().mnuShowHide_Click();
    ASSERT_FALSE(sequence->isVisible());
    Item("mnuTileHorizontal")->trigger();
    ASSERT_FALSE(sequence->isVisible());
    for (const char* caption : {"Connectors", "Wires", "Pins", "Fixture Connections"}) {
        EXPECT_EQ(Sub(caption)->width(), area.width()) << caption;
        EXPECT_NEAR(Sub(caption)->height(), area.height() / 4, 1) << caption;
    }
    W().Windows().mnuShowHide_Click();
    // Cascaded after that tile, the squeezed windows get room for their rows again.
    W().Windows().mnuCascade_Click();
    for (const QString& caption : cascaded) {
        EXPECT_GE(Sub(caption)->height(), area.height() / 2) << caption.toStdString();
        EXPECT_TRUE(area.contains(Sub(caption)->geometry())) << caption.toStdString();
    }
}

TEST_F(TableWindows, DefaultRestoresAndSaveNewDefaultWritesAfterItsQuestion) {
    Open("two_variants.qvf");
    StoreRect("Wires");
    W().Windows().ShowTable(TableKind::Wires);
    QMdiSubWindow* wires = Sub("Wires");
    ASSERT_NE(wires, nullptr);

    // Default: line 5 of VORN.DEF, 0.05, 0.1, 0.7, 0.5 of the main window.
    Item("mnuDefault")->trigger();
    EXPECT_EQ(wires->geometry(), QRect(50, 80, 700, 400));

    // The windows of the netlist shown now go back to their defaults too.
    QTest::mouseClick(W().TabStrip(), Qt::LeftButton, {}, W().TabStrip()->tabRect(1).center());
    W().Windows().ShowTable(TableKind::Wires);
    QMdiSubWindow* variantWires = nullptr;
    for (QMdiSubWindow* sub : W().MdiArea()->subWindowList()) {
        if (sub->isVisible() && sub->windowTitle() == "Wires") variantWires = sub;
    }
    ASSERT_NE(variantWires, nullptr);
    variantWires->setGeometry(10, 10, 200, 150);
    Item("mnuDefault")->trigger();
    EXPECT_EQ(variantWires->geometry(), QRect(50, 80, 700, 400));
    QTest::mouseClick(W().TabStrip(), Qt::LeftButton, {}, W().TabStrip()->tabRect(0).center());

    wires->setGeometry(250, 200, 500, 400);
    const QByteArray before = Defaults();
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel,
                              "Do you want to change table size and location defaults?",
                              MsgIcon::None, "VORN-QEX");
        W().Windows().mnuDefaultSave_Click();
    }
    EXPECT_EQ(Defaults(), before);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Do you want to change table size");
        Item("mnuDefaultSave")->trigger();
    }
    EXPECT_EQ(Defaults().split('\n').value(4), "0.25,0.25,0.5,0.5\r");
}

// The Window menu's arrangements and Default touch the windows that exist and build none: a
// document of many tables opens with few windows and keeps it so.
TEST_F(TableWindows, ArrangementsAndDefaultBuildNoWindow) {
    Open("two_variants.qvf");
    W().Windows().ShowTable(TableKind::Wires);
    auto built = [] {
        QList<int16_t> indexes;
        for (int16_t n = 1; n <= 15; ++n) {
            if (TableWindowRegistry::Find(State().MainNetlist()->GetTable(n))) indexes << n;
        }
        return indexes;
    };
    const QList<int16_t> before = built();
    ASSERT_LT(before.size(), 15);
    for (const char* command :
         {"mnuDefault", "mnuTileHorizontal", "mnuTileVertical", "mnuCascade"}) {
        Item(command)->trigger();
        EXPECT_EQ(built(), before) << command;
    }
    EXPECT_EQ(TableWindowRegistry::Find(State(), 9, 0), nullptr);
}

// File > Close: the window resets itself as the document goes: the table windows and MAIN's
// Sequence window close, the Sequence button offers Show again, and the caption is that of no
// document.
TEST_F(TableWindows, FileCloseResetsTheWindowForTheNextDocument) {
    Open("two_variants.qvf");
    W().Windows().ShowTable(TableKind::Wires);
    W().ShowHideButton(false);
    ASSERT_EQ(SequenceImage(), "Hide");
    ASSERT_EQ(Shown().size(), 2);

    PromptScript prompts;  // unchanged: no question
    Item("mnuClose")->trigger();
    ASSERT_FALSE(OpenState());
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(SequenceImage(), "Show");
    EXPECT_FALSE(W().IsSequenceTableDisplayed());
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN 6.0");
}

TEST_F(TableWindows, ToolbarToggleAndTheResetOfTheMainWindow) {
    QAction* toolbar = Item("mnuToolbar");
    ASSERT_TRUE(toolbar->isChecked());
    toolbar->trigger();
    EXPECT_FALSE(toolbar->isChecked());
    EXPECT_FALSE(W().MainToolbar()->isVisible());
    toolbar->trigger();
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(W().MainToolbar()->isVisible());

    Open("two_variants.qvf");
    CNetList& main = *State().MainNetlist();
    W().Windows().ShowTable(TableKind::SequenceList);
    W().Windows().ShowTable(TableKind::Wires);
    W().ResetMainWindow();
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN 6.0");
    EXPECT_TRUE(Form(main, 13)->IsLoaded());
    EXPECT_FALSE(Form(main, 5)->IsLoaded());
    // The document's teardown takes window 13 with its table.
    QPointer<QMdiSubWindow> instructions = Sub("Sequence Instruction List");
    ASSERT_FALSE(instructions.isNull());
    DestroyAllNetlists();
    EXPECT_TRUE(instructions.isNull());
}

}  // namespace
