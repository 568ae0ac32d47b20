// Import Table from other File, Copy Table from Other Tab, Import PID and Export PID: the
// refusals over headless table windows, the two tab dialogs as real widgets, the PID dialogs.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DocumentTestAccess.h"
#include "HeadlessTableWindowHost.h"
#include "HeadlessWindows.h"
#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "document/TableImportReader.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CMessageTable.h"
#include "model/CParamList.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"
#include "model/SessionSettings.h"
#include "model/UserFolders.h"
#include "model/modNetlists.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "shell/SessionObjects.h"
#include "shell/TabChoiceDialog.h"
#include "shell/modTableImportCommands.h"
#include "shell/modUserSettings.h"

namespace {

QString Fixture(const char* name) {
    // The folder comes from the VORN_SOURCE_DIR compile-time macro, so fixtures are read from the
    // source tree, not from a copy.
    return QStringLiteral(VORN_SOURCE_DIR "/tests/document/fixtures/") + QLatin1String(name);
}

// Runs `act` on the modal tab dialog once it shows.
void OnDialog(std::function<void(TabChoiceDialog&)> act) {
    // OnDialog must be called before the command that opens the dialog: the zero-delay timer fires
    // inside the dialog's modal loop. `act` is captured by copy because OnDialog returns long
    // before the timer fires. If the active modal widget is not a TabChoiceDialog, the assertion
    // fails and `act` is not run.
    QTimer::singleShot(0, [act] {
        auto* dialog = dynamic_cast<TabChoiceDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

class TableCommands : public ModelTest {
protected:
    // A document of MAIN and the netlists, with the folder parameters.
    void Doc(const QStringList& netlists) {
        // The folder parameters are loaded from the session's folders after the document is
        // created, so they land in the new document.
        NewDocument(netlists);
        LoadUserFolders(SessionObjects::Current().folders);
    }
    // MAIN, VAR1 and the manual netlist; the window of `table` of the current netlist active.
    ITableForm* Active(int16_t table, const QString& netlist = "MAIN") {
        QString name = netlist;
        SelectNetlist(name);
        // This falls back to MAIN's table of the same kind when the current netlist has none. The
        // form is null when neither netlist has the table.
        CTable* t = State().CurrentNetlist()->GetTable(table);
        if (!t) t = State().MainNetlist()->GetTable(table);
        ITableForm* form = t ? TableFormOf(t) : nullptr;
        // The headless host's active form is set to the result, null included, so the host agrees
        // with the form the command is given.
        HeadlessTableWindowHost::Installed().ActiveForm = form;
        return form;
    }
};

TEST_F(TableCommands, RefusalMatrix) {
    struct Case {
        const char* what;
        bool copy;
        QStringList netlists;
        int16_t table;  // 0: no active window
        const char* current;
        bool linkedFixture;
        QString refusal;  // empty: the command goes on to its file dialog or tab dialog
    };
    // Together with MAIN, this list makes three netlists.
    const QStringList three{"VAR1", "MANUAL NETLISTS"};
    const Case cases[] = {
        {"import without a window", false, three, 0, "MAIN", false,
         "Table must be selected to import into."},
        {"copy without a window", true, three, 0, "MAIN", false,
         "Table must be selected to copy into."},
        {"import messages on a second netlist", false, three, 9, "VAR1", false,
         "Table selected can only be imported in MAIN tab."},
        {"import messages on MAIN", false, three, 9, "MAIN", false, {}},
        {"import into the code table", false, three, 15, "MANUAL NETLISTS", false, {}},
        {"copy into the code table", true, three, 15, "MANUAL NETLISTS", false,
         "Table selected can not be copied into."},
        {"copy into the messages", true, three, 9, "MAIN", false,
         "Table selected can not be copied into."},
        {"import into a linked fixture", false, three, 2, "VAR1", true,
         "Table selected can only be imported in MAIN tab."},
        {"copy into a linked fixture", true, three, 2, "VAR1", true,
         "Table selected can only be copied into in MAIN tab."},
        {"copy into a fixture of its own", true, three, 2, "VAR1", false, {}},
        {"copy with MAIN alone",
         true,
         {},
         5,
         "MAIN",
         false,
         "Multiple netlists must exist to enable Copy."},
    };
    // Each case starts from a fresh empty document and netlists. It has an optional active window,
    // the fixture's linked flag, and one script for the expected outcome. In every case the
    // document must end unmodified.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentTestAccess::OpenEmpty();
        HeadlessWindows::Use();  // the factories go with the state
        Doc(c.netlists);
        // A table of 0 means the command gets a null form, as when no window is active.
        ITableForm* form = c.table ? Active(c.table, c.current) : nullptr;
        if (c.table) {
            ASSERT_NE(form, nullptr);
        }
        // The current netlist's fixture table's gridMain flag is what the cases call a linked
        // fixture.
        State().CurrentNetlist()->FixtureTable->gridMain = c.linkedFixture;
        PromptScript prompts;
        FileDialogScript dialogs;
        // Exactly one outcome is scripted: the refusal box, a cancelled file dialog for an import
        // that is let through, or a cancelled tab dialog for a copy that is let through.
        if (!c.refusal.isEmpty()) {
            prompts.ExpectMessage(MsgResult::OK, c.refusal, MsgIcon::Critical, "Abort Operation");
        } else if (!c.copy) {
            dialogs.ExpectOpen(std::nullopt);  // the file dialog, cancelled: nothing more
        } else {
            OnDialog([](TabChoiceDialog& d) { d.CancelButton->click(); });
        }
        if (c.copy) {
            CopyTableCommand(form, nullptr);
        } else {
            ImportTableCommand(form, nullptr);
        }
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(prompts.Boxes().at(0).text, c.refusal);
        }
        EXPECT_FALSE(IsModified());
    }
}

TEST_F(TableCommands, ImportFileDialogAndMissingFiles) {
    Doc({"VAR1"});
    SessionObjects::Current().folders.SetPath(UserFolders::Programs,
                                              SystemPath(QStringLiteral("/data/progs")));
    // The active window is on MAIN, with the Programs folder set so the file dialog's starting
    // directory can be checked.
    ITableForm* form = Active(5);
    const QString missing = TestEnv::NewTempDir() + "/typed.qvf";
    PromptScript prompts;
    FileDialogScript dialogs;
    // Two imports are answered in order: first with a typed path that does not exist, then with an
    // empty string. They give "<path> not found" and "File not Specified" respectively.
    dialogs.ExpectOpen(missing).ExpectOpen(QString());
    prompts.ExpectMessage(MsgResult::OK, missing + " not found", MsgIcon::Critical,
                          "Abort Operation");
    prompts.ExpectMessage(MsgResult::OK, "File not Specified", MsgIcon::Critical,
                          "Abort Operation");
    ImportTableCommand(form, nullptr);
    ImportTableCommand(form, nullptr);
    // The import must not create the missing file it was given.
    EXPECT_FALSE(QFile::exists(missing));
    const FileDialogRequest& request = dialogs.Dialogs().at(0).request;
    EXPECT_EQ(request.title, "SELECT FILE TO IMPORT FROM");
    EXPECT_EQ(request.filter, "VORN 6.0 Files (*.qvf)|*.qvf");
    EXPECT_EQ(request.directory.Text(), "/data/progs");
    // mustExist is false, so the dialog itself accepts the typed path, and the "not found" box
    // comes from the command's own check.
    EXPECT_FALSE(request.mustExist);
}

// The import dialog: the third tab chosen, OK; the rows land in the active window's table,
// its grid re-reads them and the document is modified. Cancel closes the file.
TEST_F(TableCommands, ImportDialog) {
    Doc({"VAR1"});
    SetModified(false);
    ITableForm* form = Active(3);
    CTable& connectors = *form->ParentTable();
    PromptScript prompts;
    FileDialogScript dialogs;
    // Both imports are answered with the same file: the first is cancelled at the tab dialog, the
    // second completes.
    dialogs.ExpectOpen(Fixture("import_tabs.qvf")).ExpectOpen(Fixture("import_tabs.qvf"));
    OnDialog([](TabChoiceDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Select Tab to Import");
        EXPECT_EQ(d.lblTable->text(), "Warning: Connectors table will be overwritten.");
        // The file lists three tabs, and the first is selected when the dialog opens.
        EXPECT_EQ(d.lstTab->count(), 3);
        EXPECT_EQ(d.lstTab->currentRow(), 0);
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        d.CancelButton->click();
    });
    ImportTableCommand(form, nullptr);
    EXPECT_FALSE(IsModified());
    OnDialog([](TabChoiceDialog& d) {
        // Clicking the centre of the third item's rectangle selects it, as a user's click would,
        // so SelectedTab reports "VAR3".
        QTest::mouseClick(d.lstTab->viewport(), Qt::LeftButton, {},
                          d.lstTab->visualItemRect(d.lstTab->item(2)).center());
        EXPECT_EQ(d.SelectedTab(), "VAR3");
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    ImportTableCommand(form, nullptr);
    // The connectors now hold the two rows read from that tab, the first named "J3A".
    EXPECT_EQ(connectors.gridarray.RowCount(), 2);
    EXPECT_EQ(connectors.gridarray.At(1, 0).ToString(), "J3A");
    EXPECT_TRUE(IsModified());
    QFile again(Fixture("import_tabs.qvf"));
    // Reopening the fixture after the import shows the command left the file openable.
    EXPECT_TRUE(again.open(QIODevice::ReadOnly));
}

// The copy dialog: MAIN first, no manual netlist; an empty source leaves it open.
TEST_F(TableCommands, CopyDialog) {
    Doc({"VAR1", "VAR2", "MANUAL NETLISTS"});
    // MAIN's wires get one row, W1, while VAR2's wires stay empty, so the two choices in the
    // dialog behave differently.
    CWireTable& source = *State().MainNetlist()->WireTable;
    source.ReDimGrid(1, source.gridColumns);
    source.AddRecord_v1(1, "W1", "RED", 0, 0, "(none)");
    SetModified(false);
    ITableForm* form = Active(5, "VAR1");
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Table selected does not contain any data",
                          MsgIcon::Critical, "Abort Copy");
    OnDialog([](TabChoiceDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Select Tab to Copy From");
        QStringList tabs;
        for (int i = 0; i < d.lstTab->count(); ++i) tabs << d.lstTab->item(i)->text();
        // The list offers MAIN first, then VAR2. The current netlist VAR1 and the manual netlist
        // are left out.
        EXPECT_EQ(tabs, QStringList({"MAIN", "VAR2"}));
        d.lstTab->setCurrentRow(1);
        d.OKButton->click();  // VAR2's wires are empty: the box, the dialog stays
        EXPECT_TRUE(d.isVisible());
        d.lstTab->setCurrentRow(0);
        d.OKButton->click();
    });
    CopyTableCommand(form, nullptr);
    // The copy replaced the active table's rows with MAIN's, so its first row is W1.
    EXPECT_EQ(form->ParentTable()->gridarray.At(1, 0).ToString(), "W1");
    EXPECT_TRUE(IsModified());
}

class PidCommands : public TableCommands {
protected:
    // Each PID test has a document with VAR1, a fresh PID folder, and a document name in an
    // unrelated folder, starting unmodified. The dialogs therefore start in the PID folder but
    // take their file name from the document.
    void SetUp() override {
        TableCommands::SetUp();
        Doc({"VAR1"});
        pidDir = TestEnv::NewTempDir();
        SessionObjects::Current().folders.SetPath(UserFolders::Pid, SystemPath(pidDir));
        State().NamedAs(SystemPath(QStringLiteral("/somewhere/else/HARNESS.qvf")));
        SetModified(false);
    }
    QString pidDir;
};

TEST_F(PidCommands, DialogsAndRefusals) {
    PromptScript prompts;
    FileDialogScript dialogs;
    // Three dialogs are answered in order: the first import is cancelled, the second is given a
    // text file, and the export is cancelled.
    dialogs.ExpectOpen(std::nullopt).ExpectOpen(pidDir + "/notes.txt").ExpectSave(std::nullopt);
    prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported", MsgIcon::Information, "VORN 6.0");
    // The text file is refused as "Not a PID file", and that import then also reports it was not
    // imported.
    prompts.ExpectMessage(MsgResult::OK, "Not a PID file");
    prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported", MsgIcon::Information, "VORN 6.0");
    prompts.ExpectMessage(MsgResult::OK, "PID File Not Exported", MsgIcon::Information, "VORN 6.0");
    ImportPidCommand();
    ImportPidCommand();
    ExportPidCommand();
    const FileDialogRequest& open = dialogs.Dialogs().at(0).request;
    EXPECT_EQ(open.title, "Import PID File");
    EXPECT_EQ(open.filter, "PID Files (*.pid)|*.pid");
    EXPECT_EQ(open.defaultSuffix, "pid");
    EXPECT_EQ(open.directory.Text(), pidDir);
    // The suggested name is the document's name, HARNESS.qvf, with the suffix changed to pid.
    EXPECT_EQ(open.fileName, "HARNESS.pid");
    EXPECT_TRUE(open.mustExist);
    const FileDialogRequest& save = dialogs.Dialogs().at(2).request;
    EXPECT_EQ(save.title, "Export PID File");
    EXPECT_FALSE(save.mustExist);
    // The dialog does not confirm overwriting; ExportThenImport shows the export replaces an
    // existing file without asking.
    EXPECT_FALSE(save.confirmOverwrite);
    EXPECT_FALSE(IsModified());
}

// Export replaces a file without a question; the import shows the rows in every visible window
// that has rows, leaves a visible empty one alone, and marks the document modified.
TEST_F(PidCommands, ExportThenImport) {
    CWireTable& wires = *State().MainNetlist()->WireTable;
    wires.ReDimGrid(1, wires.gridColumns);
    wires.AddRecord_v1(1, "W1", "RED", 0, 0, "(none)");
    // The upper-case extension is still accepted on both export and import.
    const QString path = pidDir + "/HARNESS.PID";
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    PromptScript prompts;
    FileDialogScript dialogs;
    dialogs.ExpectSave(path).ExpectOpen(path);
    ASSERT_TRUE(ExportPidFile());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The old content is gone, and no box was scripted, so the file was replaced without a
    // question.
    EXPECT_NE(written.readAll(), "old");

    // The wires are emptied before import. The windows of both tables are shown, so the import has
    // one visible window that gets rows back and one that stays empty.
    wires.ReDimGrid(0, wires.gridColumns);
    CTable& splices = *State().MainNetlist()->GetTable(7);
    TableFormOf(wires)->Show();
    TableFormOf(splices)->Show();
    ASSERT_TRUE(ImportPidFile());
    // The single wire comes back from the exported file.
    EXPECT_EQ(wires.gridarray.RowCount(), 1);
    EXPECT_TRUE(IsModified());
    EXPECT_TRUE(OpenState());
}

// A PID read that fails leaves the document open and its modified mark as it was: a document
// without changes gets no save question for an import that took nothing.
TEST_F(PidCommands, FailedImportKeepsTheDocumentAsItWas) {
    const QString path = pidDir + "/broken.pid";
    {
        QFile broken(path);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The [wires] section is well formed, but the [splices] line is not, so the read fails at
        // [splices].
        broken.write("[wires]\r\nW1 0 RED BLU 0\r\n[splices]\r\nx W1\r\n");
    }
    // This runs once unmodified and once modified, and each state must survive the failed import.
    for (const bool modified : {false, true}) {
        SetModified(modified);
        PromptScript prompts;
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        prompts.ExpectMessage(MsgResult::OK, "Failure reading PID file at [splices]");
        prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported");
        ImportPidCommand();
        EXPECT_TRUE(OpenState());
        EXPECT_EQ(IsModified(), modified);
        // No wire from the readable [wires] section is kept: a failed read takes nothing.
        EXPECT_EQ(State().MainNetlist()->WireTable->gridarray.RowCount(), 0);
    }
}

// With no document open the import fills one of its own: one that fails leaves none open and
// no tab of what it read; one that succeeds leaves the document open, modified, with its rows.
TEST_F(PidCommands, WithNoDocumentOpenTheImportMakesOne) {
    const QString whole = pidDir + "/whole.pid";
    const QString broken = pidDir + "/broken.pid";
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // This file names a netlist section before failing at [splices], so a failed read could
        // leave a tab behind.
        file.write("[netlist]\r\nHALF\r\n[wires]\r\nW1 0 RED BLU 0\r\n[splices]\r\nx W1\r\n");
    }
    {
        // The whole file is written by ExportPidFile from the current document, so it holds W1 and
        // the VAR1 netlist.
        CWireTable& wires = *State().MainNetlist()->WireTable;
        wires.ReDimGrid(1, wires.gridColumns);
        wires.AddRecord_v1(1, "W1", "RED", 0, 0, "(none)");
        FileDialogScript dialogs;
        dialogs.ExpectSave(whole);
        ASSERT_TRUE(ExportPidFile());
    }
    struct Case {
        const char* what;
        QString path;
        bool imported;
    };
    const Case cases[] = {
        {"a file that stops part way", broken, false},
        {"a whole file", whole, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no document and no tabs, so the import must make its own document.
        DropDocument();
        Window().Clear();
        PromptScript prompts;
        FileDialogScript dialogs;
        dialogs.ExpectOpen(c.path);
        if (!c.imported) {
            prompts.ExpectMessage(MsgResult::OK, "Failure reading PID file at [splices]");
            prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported");
        }
        ImportPidCommand();
        ASSERT_EQ(OpenState() != nullptr, c.imported);
        if (!c.imported) {
            // After a failure only the MAIN tab remains, with none of the netlist the broken file
            // named.
            EXPECT_EQ(Window().Tabs, QStringList{"MAIN"});
            continue;
        }
        EXPECT_TRUE(IsModified());
        EXPECT_EQ(State().MainNetlist()->WireTable->gridarray.At(1, 0).ToString(), "W1");
        // A successful import brings back the exported file's VAR1 tab after MAIN.
        EXPECT_EQ(Window().Tabs, (QStringList{"MAIN", "VAR1"}));
    }
}

// An import leaves the restrictions an administrator set on the File Settings options (the
// "...Allowed" parameters) as they were unless privilege mode is on; where it kept values the
// file held, its message says so in a second line. The options themselves are imported.
TEST_F(PidCommands, ImportsKeepTheOptionRestrictionsOutsidePrivilegeMode) {
    const QString pid = pidDir + "/RESTRICT.pid";
    {
        QFile file(pid);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file sets both restriction parameters and the LampPin option to 1.
        file.write("[Properties]\r\nSwitchesAllowed 1\r\nLampPinAllowed 1\r\nLampPin 1\r\n");
    }
    const QString kept =
        "PID File Imported\r\nThe restrictions an administrator set on the File Settings "
        "options were kept; to change them, log in with privilege mode in File Settings "
        "(Alt+H).";
    struct Case {
        const char* what;
        bool pid;  // else the table import
        bool privilege;
        int allowed;  // SwitchesAllowed and LampPinAllowed afterwards (0 before)
        QString message;
    };
    // A PID import outside privilege mode keeps both restrictions at 0 and says so. In privilege
    // mode it takes the file's values silently. The table import leaves them at 0 in both modes
    // and shows no box.
    const Case cases[] = {
        {"PID import", true, false, 0, kept},
        {"PID import in privilege mode", true, true, 1, {}},
        {"table import", false, false, 0, {}},
        {"table import in privilege mode", false, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CParamList& params = State().ParamList();
        // Every case starts from 0 for all three parameters, so each result comes from that case's
        // import alone.
        params.SetVal("SwitchesAllowed", Variant(int16_t(0)));
        params.SetVal("LampPinAllowed", Variant(int16_t(0)));
        params.SetVal("LampPin", Variant(int16_t(0)));
        SessionObjects::Current().settings.PrivilegeMode = c.privilege;
        PromptScript prompts;
        FileDialogScript dialogs;
        if (!c.message.isEmpty()) {
            prompts.ExpectMessage(MsgResult::OK, c.message, MsgIcon::Information,
                                  "Import Completed");
        }
        if (c.pid) {
            dialogs.ExpectOpen(pid);
            ImportPidCommand();
            // In both PID cases LampPin becomes 1: the option itself is imported whether or not
            // privilege mode is on.
            EXPECT_EQ(params.Val("LampPin").ToString(), "1");
        } else {
            TableImportReader reader;
            MessageReport told;
            const QString file = Fixture("import_tabs.qvf");
            ASSERT_TRUE(reader.ListTabs(FileAccess::Current(), SystemPath(file), 3).Ok());
            // The table import is run through the reader directly, using the first listed tab,
            // with its messages collected in `told`. told.Show() then displays them, so any box
            // would be matched against the script.
            const Expected<bool> imported = reader.ImportTableRecords(
                reader.TabNumber(0), TableDescription::Of(CConnectorTable::kKind).recordIndex,
                State().MainNetlist()->ConnectorTable.get(), told);
            ASSERT_TRUE(imported.ValueOr(false));
            told.Show();
        }
        EXPECT_EQ(params.Val("SwitchesAllowed").ToString(), QString::number(c.allowed));
        EXPECT_EQ(params.Val("LampPinAllowed").ToString(), QString::number(c.allowed));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(prompts.Boxes().at(0).text, c.message);
        }
    }
    // Privilege mode is switched back off so it does not outlive this test.
    SessionObjects::Current().settings.PrivilegeMode = false;
}

}  // namespace
