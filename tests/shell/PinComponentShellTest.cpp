// The Pins, Components and Test Parameters windows in the real main window, driven by keys as
// a user drives them.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmPinTable.h"
#include "editors/sequence/frmComponentTable.h"
#include "editors/sequence/frmTestParameterTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/ComponentLookup.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

namespace {

// The grid is driven by the shared key helpers.
using namespace GridKeys;

class PinComponentInMainWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "PINS.qvf"));
        main_ = State().CurrentNetlist().get();
    }
    // Presses `key` in the modal dialog that the next step opens, once it is up (the dialog
    // runs its own event loop; this waits for it there, turn by turn, never by the clock).
    static void AnswerDialogWith(Qt::Key key, int turns = 1000) {
        QTimer::singleShot(0, [key, turns] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                if (turns > 0) {
                    AnswerDialogWith(key, turns - 1);
                } else {
                    ADD_FAILURE() << "no dialog came up";
                }
                return;
            }
            // As the window system does: the dialog becomes the active window.
            QApplication::setActiveWindow(dialog);
            QTest::keyClick(QApplication::focusWidget(), key);
        });
    }

    CNetList* main_ = nullptr;
};

TEST_F(PinComponentInMainWindow, PinRowWithANewWire) {
    CConnectorTable& connectors = *main_->ConnectorTable;
    connectors.ReDimGrid(1, connectors.gridColumns);
    connectors.AddRecord_v1(1, "J1", 10, 0, 0, 0, "", 0, 0);
    CPinTable& pins = *main_->PinTable;
    pins.ReDimGrid(1, pins.gridColumns);
    pins.AddRecord_v1(1, "J1", "1", "(none)", 0, 0);
    auto* window = dynamic_cast<frmPinTable*>(TableFormOf(pins));
    ASSERT_NE(window, nullptr);
    window->Show();
    EXPECT_EQ(W().ActiveTableForm(), window);
    TableGrid* grid = window->Grid();
    grid->setFocus();

    // F7 starts a row in J1 with the cursor on Pin; a wire the Wires table lacks opens the
    // Add New Wire dialog, whose OK is the default button.
    Key(grid, Qt::Key_F7);
    EXPECT_EQ(grid->ColumnText(0), "J1");
    Type(grid, "2");
    Key(grid, Qt::Key_Tab);
    Type(grid, "W9");
    AnswerDialogWith(Qt::Key_Return);
    Key(grid, Qt::Key_Tab);
    Key(grid, Qt::Key_Down);
    ASSERT_EQ(pins.gridarray.RowCount(), 2);
    EXPECT_EQ(pins.gridarray.At(2, 1).ToString(), "2");
    EXPECT_EQ(pins.gridarray.At(2, 2).ToString(), "W9");
    EXPECT_EQ(pins.gridarray.At(2, 3).ToString(), "NONE");
    CWireTable& wires = *main_->WireTable;
    ASSERT_EQ(wires.gridarray.RowCount(), 1);
    EXPECT_EQ(wires.gridarray.At(1, 0).ToString(), "W9");
    EXPECT_EQ(wires.gridarray.At(1, 1).ToString(), "(none)");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(PanelText(W(), 3), "Pins: 2 Records");
}

TEST_F(PinComponentInMainWindow, ComponentRowAndItsTestParameters) {
    // The library is the program's VORN.DEV.
    ASSERT_TRUE(CComponentTable::ComponentExists(State(), "DIODE"));
    CWireTable& wires = *main_->WireTable;
    wires.ReDimGrid(2, wires.gridColumns);
    wires.AddRecord_v1(1, "W1", "(none)", 0, 0, "(none)");
    wires.AddRecord_v1(2, "W2", "(none)", 0, 0, "(none)");
    CComponentTable& components = *main_->ComponentTable;
    auto* window = dynamic_cast<frmComponentTable*>(TableFormOf(components));
    ASSERT_NE(window, nullptr);
    window->Show();
    TableGrid* grid = window->Grid();
    grid->setFocus();
    Key(grid, Qt::Key_End);  // nothing: Ctrl+End is Add
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    Type(grid, "DIODE");
    Key(grid, Qt::Key_Tab);
    Type(grid, "1");
    Key(grid, Qt::Key_Tab);
    Type(grid, "W1");
    Key(grid, Qt::Key_Tab);
    EXPECT_EQ(PanelText(W(), 3), GetComponentSide("DIODE", 2));
    Type(grid, "W2");
    Key(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->ColumnText(CComponentTable::colParameter), "0");
    Key(grid, Qt::Key_Down);  // the row is written
    ASSERT_EQ(components.gridarray.RowCount(), 1);
    EXPECT_EQ(components.gridarray.At(1, 7).ToString(), "0");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);

    // Edit Test Parameters: MAIN's window, where a value is changed by keys.
    CTestParameterTable& parameters = *State().MainNetlist()->TestParameterTable;
    parameters.ReDimGrid(2, parameters.gridColumns);
    parameters.AddRecord_v1(1, 1, 5, 1, 2, 3, 0, 0);
    parameters.AddRecord_v1(2, 2, 5, 1, 2, 3, 0, 0);
    QTest::mouseClick(window->Button("cmdEdit"), Qt::LeftButton);
    auto* values = dynamic_cast<frmTestParameterTable*>(TableFormOf(parameters));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(W().ActiveTableForm(), values);
    TableGrid* valueGrid = values->Grid();
    EXPECT_EQ(valueGrid->Col(), 1);
    Type(valueGrid, "7.5");
    Key(valueGrid, Qt::Key_Down);
    EXPECT_EQ(parameters.gridarray.At(1, 1).ToString(), "7.5");
    EXPECT_EQ(valueGrid->model()->index(0, 1).data().toString(), "7.50");
    EXPECT_EQ(PanelText(W(), 3), "Test Parameters: 2 Records");
}

// A key typed where no typing goes leaves the cursor there, with the beep of a refused key, and
// Enter at a row's end goes on to the next row's first cell that takes typing: a set's number in
// Test Parameters, the computed test point in Pins.
TEST_F(PinComponentInMainWindow, KeysGoOnlyWhereTypingGoes) {
    using Set = CTestParameterTable;
    CTestParameterTable& sets = *State().MainNetlist()->TestParameterTable;
    sets.ReDimGrid(6, sets.gridColumns);
    for (int16_t r = 1; r <= 6; ++r) sets.AddRecord_v1(r, r, 5, 1, 2, 3, 0, 0);
    Item("mnuTestParameterTable")->trigger();
    auto* setsWindow = dynamic_cast<frmTestParameterTable*>(TableFormOf(sets));
    ASSERT_TRUE(setsWindow && setsWindow->IsVisible());
    TableGrid* grid = setsWindow->Grid();
    PromptScript prompts;
    Goto(grid, 1, Set::colTestVoltage);
    for (const char* value : {"6", "1", "1", "5"}) {
        Type(grid, value);
        Key(grid, Qt::Key_Return);
    }
    EXPECT_EQ(grid->Bookmark(), 2);
    EXPECT_EQ(grid->Col(), Set::colTestVoltage);
    // Typed where the cursor went: set 2's test voltage, not the set found by the digit.
    Type(grid, "6");
    Key(grid, Qt::Key_Return);
    Key(grid, Qt::Key_Left);
    Key(grid, Qt::Key_Left);
    EXPECT_EQ(grid->Col(), Set::colIndex);
    Type(grid, "3");
    EXPECT_EQ(prompts.BeepCount(), 1);
    EXPECT_EQ(grid->Bookmark(), 2);
    EXPECT_EQ(grid->Col(), Set::colIndex);
    Key(grid, Qt::Key_Down);
    QStringList values;
    for (int r = 1; r <= 3; ++r) {
        QStringList row;
        for (int c = Set::colIndex; c <= Set::colThreshold2; ++c) {
            row << sets.gridarray.At(r, c).ToString();
        }
        values << row.join(u' ');
    }
    EXPECT_EQ(values.join(u'|').toStdString(), "1 6 1 1 5|2 6 1 2 3|3 5 1 2 3");

    // Pins: the test point the fixture gives shows after the wire and takes no typing; Enter
    // goes on from it to the next row's connector.
    CPinTable& pins = *main_->PinTable;
    pins.ReDimGrid(1, pins.gridColumns);
    pins.AddRecord_v1(1, "J1", "1", "(none)", 0, 0);
    auto* pinWindow = dynamic_cast<frmPinTable*>(TableFormOf(pins));
    ASSERT_NE(pinWindow, nullptr);
    pinWindow->Show();
    grid = pinWindow->Grid();
    Goto(grid, 1, CPinTable::colWire);
    Key(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Col(), CPinTable::colTestPoint);
    Type(grid, "J");
    EXPECT_EQ(prompts.BeepCount(), 2);
    EXPECT_EQ(grid->Bookmark(), 1);
    EXPECT_EQ(grid->Col(), CPinTable::colTestPoint);
    Key(grid, Qt::Key_Return);
    EXPECT_NE(grid->AddNewState(), TableGrid::AddNew::Off);
    EXPECT_EQ(grid->Col(), CPinTable::colConnector);
}

}  // namespace
