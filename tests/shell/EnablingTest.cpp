// Command enabling on the real window: UpdateControls, UpdateTableMenu, EnableTableMenu, the
// Sequence button and the two drop-down recomputations.
#include <QFile>
#include <QMenu>
#include <QToolBar>

#include "ShellTestSupport.h"
#include "WizardDouble.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/PathText.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmWizard.h"

namespace {

class Enabling : public ShellTest {
protected:
    void Open(const QString& fixture = "two_variants.qvf") {
        path_ = CopyFixture(fixture);
        SessionDocumentKeeper::Open(SystemPath(path_), false);
        W().UpdateDocumentState();
        ASSERT_TRUE(OpenState());
    }
    void Select(const char* name) {
        QString n = QString::fromLatin1(name);
        ASSERT_TRUE(SelectNetlist(n));
    }
    bool On(const char* key) { return Button(key)->isEnabled(); }
    bool Shown(const char* key) { return Button(key)->isVisible(); }
    bool ItemOn(const char* name) { return Item(name)->isEnabled(); }

    QString path_;
};

const char* const kBusyButtons[] = {"Labels", "Sequence", "New",     "Open",    "Save",
                                    "Print",  "Wizard",   "Compile", "Download"};
const char* const kTopMenus[] = {"mnuFile",    "mnuEdit",     "mnuTools",
                                 "mnuNetlist", "mnuSequence", "mnuWindow"};
const char* const kTableButtons[] = {"ViewAll", "HideAll",    "Connectors", "Wires",  "Pins",
                                     "Splices", "Components", "Groups",     "Fixture"};

}  // namespace

// An open edit and the wizard disable the listed buttons and the six menus, nothing else.
TEST_F(Enabling, BusyStatesDisableTheDocumentCommands) {
    Open();
    SetModified(true);
    WizardDouble running;
    for (bool wizard : {false, true}) {
        SCOPED_TRACE(wizard ? "wizard" : "edit open");
        auto busy = [wizard, &running](bool on) {
            if (wizard) {
                IWizard::Install(on ? &running : nullptr);
            } else {
                SetEditingInProcess(on);
            }
        };
        busy(true);
        W().UpdateControls();
        for (const char* key : kBusyButtons) EXPECT_FALSE(On(key)) << key;
        for (const char* key : kTableButtons) EXPECT_FALSE(On(key)) << key;
        for (const char* name : kTopMenus) EXPECT_FALSE(ItemOn(name)) << name;
        EXPECT_TRUE(ItemOn("mnuHelp"));
        EXPECT_TRUE(ItemOn("mnuMorvinel"));
        busy(false);
        W().UpdateControls();
        for (const char* name : kTopMenus) EXPECT_TRUE(ItemOn(name)) << name;
        for (const char* key : {"Sequence", "New", "Open", "Save", "Wizard", "Compile"}) {
            EXPECT_TRUE(On(key)) << key;
        }
    }
}

// The windows' own state is followed as it changes, and within a command (a batch of the
// document's announcer) once the command's report has been told, even when the document did not
// change.
TEST_F(Enabling, CommandsFollowAnEditOnceTheCommandEnds) {
    Open();
    W().UpdateControls();
    ASSERT_TRUE(On("Open"));
    {
        const DocumentAnnouncer::Batch batch(SessionAnnouncer());
        SetEditingInProcess(true);
        EXPECT_TRUE(On("Open"));
    }
    EXPECT_FALSE(On("Open"));
    SetEditingInProcess(false);
    EXPECT_TRUE(On("Open"));
}

TEST_F(Enabling, NoDocumentLeavesNewAndOpen) {
    W().UpdateControls();
    for (const char* key : {"Save", "Print", "Wizard", "Compile", "Download", "Labels"}) {
        EXPECT_FALSE(On(key)) << key;
    }
    EXPECT_TRUE(On("New"));
    EXPECT_TRUE(On("Open"));
    for (const char* name :
         {"mnuAddNetlist", "mnuDeleteNetlist", "mnuRenameNetlist", "mnuLabels"}) {
        EXPECT_FALSE(ItemOn(name)) << name;
    }
    // Delete and Rename stay off after a close, even once the Netlist Tables menu enabled them.
    Open();
    W().Enabling().mnuNetlist_Click();
    EXPECT_TRUE(ItemOn("mnuDeleteNetlist"));
    PromptScript prompts;
    Item("mnuClose")->trigger();
    EXPECT_FALSE(ItemOn("mnuDeleteNetlist"));
    EXPECT_FALSE(ItemOn("mnuRenameNetlist"));
}

// Download follows the program this copy knows: a program file put beside the document is none
// of its own until its compile wrote it.
TEST_F(Enabling, DownloadFollowsTheProgramFile) {
    Open();
    W().UpdateControls();
    EXPECT_FALSE(On("Download"));
    EXPECT_FALSE(ItemOn("mnuDownload"));
    const QString program = StripExtension(path_) + ".bin";
    // A file this copy did not write is offered: the command says why it is not sent.
    QFile bin(program);
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    bin.close();
    W().UpdateControls();
    EXPECT_TRUE(On("Download"));
    EXPECT_TRUE(ItemOn("mnuDownload"));
    // The program this copy knows stays offered when its file goes: the command says it went.
    State().KnowProgram(KnownProgram(SystemPath(program), QByteArray()));
    ASSERT_TRUE(QFile::remove(program));
    W().UpdateControls();
    EXPECT_TRUE(On("Download"));
    EXPECT_TRUE(ItemOn("mnuDownload"));
    State().ForgetProgram();
    W().UpdateControls();
    EXPECT_FALSE(On("Download"));
    EXPECT_FALSE(ItemOn("mnuDownload"));
    EXPECT_TRUE(On("Labels"));
    EXPECT_TRUE(ItemOn("mnuAddNetlist"));
}

// Which tables the current netlist offers: one row per situation of the table menu.
TEST_F(Enabling, TableMenuByNetlistAndParameters) {
    struct Case {
        const char* what;
        const char* netlist;
        bool group;
        QStringList itemsOff;
        QStringList buttonsHidden;
    };
    const QStringList allItems = {"mnuGroupTable",         "mnuFixtureTable",   "mnuConnectorTable",
                                  "mnuColorTable",         "mnuWireTable",      "mnuPinsTable",
                                  "mnuSpliceTable",        "mnuComponentTable", "mnuMessageTable",
                                  "mnuTestParameterTable", "mnuSwitchesTable",  "mnuReverseTable"};
    const QStringList allButtons = {"Groups", "Fixture", "Connectors", "Wires",
                                    "Pins",   "Splices", "Components"};
    const Case cases[] = {
        {"MAIN", "MAIN", false, {"mnuSwitchesTable"}, {}},
        {"Group on MAIN",
         "MAIN",
         true,
         {"mnuWireTable", "mnuPinsTable", "mnuSpliceTable", "mnuComponentTable",
          "mnuTestParameterTable", "mnuReverseTable", "mnuSwitchesTable"},
         {"Wires", "Pins", "Splices", "Components"}},
        {"a second netlist",
         "VAR1",
         false,
         {"mnuColorTable", "mnuMessageTable", "mnuTestParameterTable", "mnuSwitchesTable"},
         {}},
        {"the manual netlist", "MANUAL NETLISTS", false, allItems, allButtons},
    };
    Open();
    W().show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().ParamList().SetVal("Group", Variant(c.group));
        State().ParamList().SetVal("Switches", Variant(int16_t(0)));
        Select(c.netlist);
        for (const QString& name : allItems) {
            EXPECT_EQ(Item(name.toLatin1().constData())->isEnabled(), !c.itemsOff.contains(name))
                << name.toStdString();
        }
        for (const QString& key : allButtons) {
            const bool hidden = c.buttonsHidden.contains(key);
            EXPECT_EQ(Button(key.toLatin1().constData())->isVisible(), !hidden)
                << key.toStdString();
            EXPECT_EQ(Button(("Sep" + key).toLatin1().constData())->isVisible(), !hidden)
                << key.toStdString();
        }
    }
    // "Switches" 1 turns the Switches item on, except on the manual netlist.
    State().ParamList().SetVal("Switches", Variant(int16_t(1)));
    Select("VAR1");
    EXPECT_TRUE(ItemOn("mnuSwitchesTable"));
    Select("MANUAL NETLISTS");
    EXPECT_FALSE(ItemOn("mnuSwitchesTable"));
}

TEST_F(Enabling, EnableTableMenuIndexes) {
    for (int index : {0, 15}) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString("BAD INDEX #%1").arg(index), MsgIcon::None,
                              "VORN-QEX");
        W().Enabling().EnableTableMenu(int16_t(index), true, true);
    }
    PromptScript silent;
    const QStringList before = MenuItemNames(W());
    QMap<QString, bool> states;
    for (const QString& name : before) states[name] = W().MenuItem(name)->isEnabled();
    W().Enabling().EnableTableMenu(11, true, true);
    W().Enabling().EnableTableMenu(13, true, true);
    for (const QString& name : before) EXPECT_EQ(W().MenuItem(name)->isEnabled(), states[name]);
}

// The record count of the active window, and an active child that is no table window.
TEST_F(Enabling, RecordCountOfTheActiveWindow) {
    UseStubTableForms();
    Open("empty.qvf");
    W().show();
    CTable* wires = State().MainNetlist()->GetTable(5);
    ASSERT_EQ(wires->gridarray.RowCount(), 0);
    TableFormOf(wires)->Show();
    TableFormOf(wires)->SetFocus();
    // As a table window announces when it becomes the one the user works in.
    W().TableWindowsChanged(TableWindowChange::ActiveWindow);
    EXPECT_EQ(PanelText(W(), 3), "Wires: 0 Records");
    EXPECT_TRUE(On("Print"));
    EXPECT_TRUE(ItemOn("mnuClearTable"));

    auto* other = W().MdiArea()->addSubWindow(new QWidget);
    other->setWindowTitle("Compiler");
    other->show();
    W().MdiArea()->setActiveSubWindow(other);
    W().UpdateControls();
    EXPECT_EQ(PanelText(W(), 3), "Compiler");
    EXPECT_FALSE(On("Print"));
    other->close();
    delete other;

    TableFormOf(wires)->Unload();
    W().UpdateControls();
    EXPECT_EQ(PanelText(W(), 3), "");
    EXPECT_FALSE(ItemOn("mnuClearTable"));
}

TEST_F(Enabling, SequenceButtonShowsAndHides) {
    UseStubTableForms();
    Open("empty.qvf");
    W().show();
    W().UpdateControls();
    EXPECT_FALSE(W().IsSequenceTableDisplayed());
    Item("mnuShowHide")->trigger();
    ITableForm* sequence = TableFormOf(State().MainNetlist()->GetTable(11));
    EXPECT_TRUE(sequence->IsVisible());
    EXPECT_TRUE(W().IsSequenceTableDisplayed());
    EXPECT_EQ(Item("mnuShowHide")->text(), "Hide");
    EXPECT_EQ(Button("Sequence")->toolTip(), "Hide Program Sequence");
    EXPECT_TRUE(Button("Sequence")->isChecked());
    // The toolbar button runs the same command.
    W().mainToolbar_ButtonClick("Sequence");
    EXPECT_FALSE(sequence->IsVisible());
    EXPECT_TRUE(sequence->IsLoaded());
    EXPECT_EQ(Item("mnuShowHide")->text(), "Show");
    EXPECT_EQ(Button("Sequence")->toolTip(), "Show Program Sequence");
    EXPECT_FALSE(Button("Sequence")->isChecked());
    EXPECT_FALSE(W().IsSequenceTableDisplayed());
}

TEST_F(Enabling, DropDownsRecomputeTheirItems) {
    auto customerItems = {"mnuFeatureCodes", "mnuNetlistInfo", "mnuAssemblyOrder",
                          "mnuQEXTestCompile"};
    emit Item("mnuMorvinel")->menu()->aboutToShow();
    for (const char* name : customerItems) EXPECT_FALSE(ItemOn(name)) << name;
    EXPECT_TRUE(ItemOn("mnuMemoryStatus"));
    emit Item("mnuNetlist")->menu()->aboutToShow();
    EXPECT_FALSE(ItemOn("mnuDeleteNetlist"));

    Open();
    emit Item("mnuMorvinel")->menu()->aboutToShow();
    for (const char* name : customerItems) EXPECT_TRUE(ItemOn(name)) << name;
    emit Item("mnuNetlist")->menu()->aboutToShow();
    EXPECT_TRUE(ItemOn("mnuDeleteNetlist"));   // four netlists
    EXPECT_FALSE(ItemOn("mnuRenameNetlist"));  // MAIN's tab is active
    W().TabStrip()->tabBarClicked(1);
    emit Item("mnuNetlist")->menu()->aboutToShow();
    EXPECT_TRUE(ItemOn("mnuRenameNetlist"));
}
