// What a user does in the real main window that changes nothing the document holds leaves it
// unmarked: Save stays greyed, and Close asks nothing and leaves the file as it was.
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "DialogScript.h"
#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/connection/frmWireTable.h"
#include "editors/customer/frmFeatureCode.h"
#include "editors/customer/frmNetlistInfo.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CPinTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/Clipboard.h"
#include "platform/widgets/TableGrid.h"
#include "shell/frmProperties.h"

namespace {

using namespace GridKeys;

class UnchangedDocument : public ShellTest {
protected:
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Toolbar buttons as a user clicks them, once the enabling has followed the grid.
    void Click(const char* key) {
        W().UpdateClipboardCommands();
        QWidget* button = W().MainToolbar()->widgetForAction(Button(key));
        ASSERT_TRUE(button && button->isEnabled()) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // MAIN and a netlist V1 of its own, each with connector J1 and the fixture row 0-000 J1 1;
    // V1 is current.
    static void SameFixtures() {
        QString name = QStringLiteral("V1");
        ASSERT_TRUE(AddNetlist(name));
        for (CNetList* netlist : {State().MainNetlist().get(), GetNetlist(name).get()}) {
            CConnectorTable& connectors = *netlist->ConnectorTable;
            connectors.ReDimGrid(1, connectors.gridColumns);
            connectors.AddRecord_v1(1, "J1", 2, 0, 0, 0, "", 0, 0);
            CFixtureTable& fixture = *netlist->FixtureTable;
            fixture.ReDimGrid(1, CFixtureTable::kColumns);
            fixture.AddRecord_v1(1, "0-000", Variant("J1"), Variant("1"), 0, 0);
        }
    }
    // File > Import PID of a file with a wire, a connector, its pin and a fixture row.
    void ImportPid() {
        const QString pid =
            WriteNewFile("PINS.pid",
                         "[wires]\r\nW1 0 RED BLU 0\r\n[connectors]\r\nJ1 10 0 0 0 - -1 -1\r\n"
                         "[fixture]\r\n0-007 J1 1\r\n[pins]\r\nJ1 1 W1\r\nJ1 2 W1\r\n[end]\r\n");
        FileDialogScript dialogs;
        dialogs.ExpectOpen(pid);
        ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_I));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.PendingAnswers() == 0; }, 2000));
        ASSERT_EQ(State().CurrentNetlist()->PinTable->gridarray.RowCount(), 2);
    }
    // A wire W1 typed and stored in the Wires window.
    void OneWire() {
        QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
        auto* window = dynamic_cast<frmWireTable*>(TableFormOf(*State().MainNetlist()->WireTable));
        ASSERT_NE(window, nullptr);
        TableGrid* grid = window->Grid();
        grid->setFocus();
        Type(grid, "W1");
        Key(grid, Qt::Key_Down);
        ASSERT_EQ(State().MainNetlist()->WireTable->gridarray.RowCount(), 1);
    }
    // A wires row pasted with the toolbar whose name is longer than a document can store: the
    // table refuses it, and such a row is not kept.
    void PasteAWireTooLongToStore() {
        auto* window = dynamic_cast<frmWireTable*>(TableFormOf(*State().MainNetlist()->WireTable));
        ASSERT_NE(window, nullptr);
        window->SetFocus();
        ClickSelector(window->Grid(), 1);
        Clipboard::Current().SetText("$CopyData~5~2~" + QString(70000, QLatin1Char('W')) + "~~~");
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Entered data exceeds Maximum allowed Length");
        ASSERT_NO_FATAL_FAILURE(Click("Paste"));
        EXPECT_EQ(State().MainNetlist()->WireTable->gridarray.RowCount(), 1);
    }
    // The customer window shown by its command and left by its Exit.
    template <class Window>
    void ExitCustomerWindow(const char* command) {
        OnDialog<Window>([](Window& window) {
            QTest::mouseClick(Child<QPushButton>(&window, "btnExit"), Qt::LeftButton);
        });
        Item(command)->setEnabled(true);  // as the menu does when it opens
        Item(command)->trigger();
    }
    // MAIN's connector J1 with `pins` pins.
    static void OneConnector(int16_t pins) {
        CConnectorTable& connectors = *State().MainNetlist()->ConnectorTable;
        connectors.ReDimGrid(1, connectors.gridColumns);
        connectors.AddRecord_v1(1, "J1", pins, 0, 0, 0, "", 0, 0);
    }
    // The Connectors window's Pins Qty of J1 typed as `pins`, then Down.
    void TypeTheSamePins(const QString& pins) {
        QTest::keyClick(&W(), Qt::Key_F3, Qt::ShiftModifier);
        auto* window =
            dynamic_cast<TableEditorWindow*>(TableFormOf(*State().MainNetlist()->ConnectorTable));
        ASSERT_TRUE(window && window->IsVisible());
        TableGrid* grid = window->Grid();
        Goto(grid, 1, CConnectorTable::colPins);
        Type(grid, pins);
        Key(grid, Qt::Key_Down);
        EXPECT_FALSE(grid->DataChanged());
        const RecordArray& rows = State().MainNetlist()->ConnectorTable->gridarray;
        EXPECT_EQ(rows.At(1, CConnectorTable::colPins).ToString(), pins);
    }
};

TEST_F(UnchangedDocument, WhatChangesNoStoredValueLeavesTheDocumentUnmarked) {
    struct Case {
        const char* what;
        std::function<void()> prepare;  // then the document is saved
        std::function<void()> act;      // changes nothing that is stored
    };
    const Case cases[] = {
        // Shows MAIN's connector and pin beside each test point.
        {"V1's own Fixture window opened", [] { SameFixtures(); },
         [this] { QTest::keyClick(&W(), Qt::Key_F9, Qt::ShiftModifier); }},
        // Its grid, taking the focus again, looks the pins' test points up in the fixture: they
        // hold them already.
        {"the Pins window used after a PID import", [this] { ImportPid(); },
         [this] {
             QTest::keyClick(&W(), Qt::Key_F5, Qt::ShiftModifier);
             auto* pins =
                 dynamic_cast<TableEditorWindow*>(TableFormOf(*State().MainNetlist()->PinTable));
             ASSERT_TRUE(pins && pins->IsVisible());
             QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
             pins->SetFocus();
             Settle();
             const RecordArray& rows = State().MainNetlist()->PinTable->gridarray;
             EXPECT_EQ(rows.At(1, CPinTable::colTestPoint).ToString(), "0-007");
             EXPECT_EQ(rows.At(2, CPinTable::colTestPoint).ToString(), "NONE");
         }},
        {"a paste refused from its first row", [this] { OneWire(); },
         [this] { PasteAWireTooLongToStore(); }},
        // J1's Pins Qty typed over with the number it holds (a 4 is a key of its own).
        {"a cell typed with the 2 it holds", [] { OneConnector(2); },
         [this] { TypeTheSamePins("2"); }},
        {"a cell typed with the 4 it holds", [] { OneConnector(4); },
         [this] { TypeTheSamePins("4"); }},
        {"File > Properties, OK with nothing typed", [] {},
         [this] {
             OnDialog<frmProperties>([](frmProperties& d) {
                 QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
             });
             Item("mnuProperties")->trigger();
         }},
        // A document without netlist information, the windows opened and left by Exit.
        {"Netlist Info opened and left", [] {},
         [this] {
             ExitCustomerWindow<frmNetlistInfo>("mnuNetlistInfo");
             EXPECT_EQ(State().NetlistInfos().Count(), 0);
         }},
        {"Feature Codes opened and left", [] {},
         [this] { ExitCustomerWindow<frmFeatureCode>("mnuFeatureCodes"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartSession();
        QString path = CopyFixture("empty.qvf", "SAME.qvf");
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
        ASSERT_NO_FATAL_FAILURE(c.prepare());
        Item("mnuSave")->trigger();
        ASSERT_FALSE(IsModified());
        const QByteArray saved = Bytes(path);

        ASSERT_NO_FATAL_FAILURE(c.act());
        Settle();
        EXPECT_FALSE(IsModified());
        EXPECT_FALSE(Button("Save")->isEnabled());
        // Close asks nothing.
        Item("mnuClose")->trigger();
        EXPECT_FALSE(OpenState());
        EXPECT_EQ(Bytes(path), saved);
    }
}

}  // namespace
