// A row still being typed in a table window of the real main window while the document is left
// (Exit, Close, Open, New): the row reaches the document before the save question, or its
// questions come first; each box is asked once and alone.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmFixtureTable.h"
#include "editors/connection/frmWireTable.h"
#include "editors/sequence/frmMessageTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/widgets/TableGrid.h"

namespace {

using namespace GridKeys;

// Boxes answered from the script that take the focus while they wait for the answer and give
// it back after, as the program's own boxes do. A box put up while another is up fails the
// test: the user could not answer it where it stands.
class FocusTakingPrompts : public PromptScript {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        EXPECT_FALSE(up_) << "asked over another box: " << request.text.toStdString();
        const bool outer = !up_;
        up_ = true;
        QWidget* owner = QApplication::activeWindow();
        QMessageBox box(QMessageBox::NoIcon, request.title, request.text, QMessageBox::Ok, owner);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QApplication::setActiveWindow(&box);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        const MsgResult answer = PromptScript::ShowMessage(request);
        box.hide();
        if (owner) {
            QApplication::setActiveWindow(owner);
            EXPECT_TRUE(QTest::qWaitForWindowActive(owner));
        }
        if (outer) up_ = false;
        return answer;
    }

private:
    bool up_ = false;
};

class OpenRowEdit : public ShellTest {
protected:
    bool Editing() const { return TableWindowState::Current().EditingInProcess; }
    QWidget* ButtonWidget(const char* key) {
        return W().MainToolbar()->widgetForAction(Button(key));
    }
    // Opens a copy of the empty document as LEAVE.qvf and its Messages window, the grid on the
    // add-new line.
    TableGrid* OpenMessages() {
        OpenShown("empty.qvf", "LEAVE.qvf");
        path_ = State().DocumentPath().Text();
        W().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&W()));
        Item("mnuMessageTable")->trigger();
        auto* window =
            dynamic_cast<frmMessageTable*>(TableFormOf(*State().MainNetlist()->MessageTable));
        window_ = window;
        if (!window) return nullptr;
        TableGrid* grid = window->Grid();
        grid->setFocus();
        Settle();
        return grid;
    }
    static QStringList MessageRows() {
        const RecordArray& rows = State().MainNetlist()->MessageTable->gridarray;
        QStringList texts;
        for (int row = 1; row <= rows.RowCount(); ++row) {
            texts << rows.At(row, CMessageTable::colNumber).ToString() + u'|' +
                         rows.At(row, CMessageTable::colMessage).ToString();
        }
        return texts;
    }
    QByteArray FileBytes() const {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString path_;
    frmMessageTable* window_ = nullptr;
};

// The ways of leaving the document, and the file dialog each shows after a save (cancelled).
struct Leaving {
    const char* name;
    std::function<bool(frmMDImain&)> run;  // true when the program goes on
    bool opensFile;
};
const Leaving kLeavings[] = {
    {"Exit", [](frmMDImain& w) { return !w.close(); }, false},
    {"Close",
     [](frmMDImain& w) {
         w.Documents().mnuClose_Click();
         return true;
     },
     false},
    {"Open",
     [](frmMDImain& w) {
         w.Documents().mnuOpen_Click();
         return true;
     },
     true},
    {"New",
     [](frmMDImain& w) {
         w.Documents().mnuNew_Click();
         return true;
     },
     true},
};

// A new message typed and not left is stored as leaving its row would store it, before the one
// question: Yes writes it, and it is in the file when the file is opened again.
TEST_F(OpenRowEdit, ARowThatPassesItsChecksIsSavedWithTheDocument) {
    for (const Leaving& leaving : kLeavings) {
        SCOPED_TRACE(leaving.name);
        TableGrid* grid = OpenMessages();
        ASSERT_NE(grid, nullptr);
        Type(grid, "7");
        Key(grid, Qt::Key_Tab);
        Type(grid, "HELLO");
        ASSERT_TRUE(Editing());
        {
            FocusTakingPrompts prompts;
            FileDialogScript dialogs;
            prompts.ExpectMessage(MsgResult::Yes, "Save Changes to ''LEAVE'' ?");
            if (leaving.opensFile) dialogs.ExpectOpen(std::nullopt);
            leaving.run(W());
            EXPECT_EQ(prompts.Boxes().size(), 1u);
        }
        EXPECT_FALSE(Editing());
        StartSession();
        QString path = path_;
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
        EXPECT_EQ(MessageRows(), QStringList{"7|HELLO"});
    }
}

// A row its checks refuse: the check's message and "New data will be lost." come before the save
// question. Cancel leaves the program, the document, the window and the typed row as they were;
// OK gives the row up, and then the save question asks about what is left.
TEST_F(OpenRowEdit, ARowItsChecksRefuseIsAskedAboutFirst) {
    for (const Leaving& leaving : kLeavings) {
        SCOPED_TRACE(leaving.name);
        TableGrid* grid = OpenMessages();
        ASSERT_NE(grid, nullptr);
        Type(grid, "1");
        Key(grid, Qt::Key_Tab);
        Type(grid, "A");
        Key(grid, Qt::Key_Down);
        ASSERT_EQ(MessageRows(), QStringList{"1|A"});
        Goto(grid, 2, 0);
        Type(grid, "1");  // the number of message 1 again
        ASSERT_TRUE(Editing());
        const QByteArray bytes = FileBytes();
        {
            FocusTakingPrompts prompts;
            prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt, "VORN Error - 11");
            prompts.ExpectMessage(MsgResult::Cancel, "New data will be lost.", MsgIcon::None,
                                  "Editing in Process");
            EXPECT_TRUE(leaving.run(W()));
            EXPECT_EQ(prompts.Boxes().size(), 2u);
        }
        ASSERT_TRUE(OpenState());
        EXPECT_TRUE(W().isVisible());
        EXPECT_TRUE(window_->IsVisible());
        EXPECT_TRUE(Editing());
        ASSERT_NE(grid->Editor(), nullptr);
        EXPECT_EQ(grid->Editor()->text(), "1");
        EXPECT_EQ(grid->Bookmark(), 0);  // still the new row
        EXPECT_EQ(MessageRows(), QStringList{"1|A"});
        EXPECT_EQ(FileBytes(), bytes);

        {
            FocusTakingPrompts prompts;
            prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt, "VORN Error - 11");
            prompts.ExpectMessage(MsgResult::OK, "New data will be lost.");
            prompts.ExpectMessage(MsgResult::Cancel, "Save Changes to ''LEAVE'' ?");
            EXPECT_TRUE(leaving.run(W()));
            EXPECT_EQ(prompts.Boxes().size(), 3u);
        }
        ASSERT_TRUE(OpenState());
        EXPECT_TRUE(window_->IsVisible());
        EXPECT_FALSE(Editing());
        EXPECT_EQ(MessageRows(), QStringList{"1|A"});
        EXPECT_EQ(FileBytes(), bytes);
        StartSession();
    }
}

// A cell the Fixture Connections window refused ends its edit but stays typed, so File > Close
// can be chosen: the cell is checked again and its question comes before the document closes.
TEST_F(OpenRowEdit, CloseFromTheMenuAsksAboutARefusedCellFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "FIXTURE.qvf"));
    CConnectorTable& connectors = *State().MainNetlist()->ConnectorTable;
    connectors.ReDimGrid(1, connectors.gridColumns);
    connectors.AddRecord_v1(1, "J1", 2, 0, 0, 0, "", 0, 0);
    auto* window = dynamic_cast<frmFixtureTable*>(TableFormOf(State().MainNetlist()->FixtureTable));
    ASSERT_NE(window, nullptr);
    window->Show();
    TableGrid* grid = window->Grid();
    grid->setFocus();
    Settle();
    Type(grid, "5");
    Key(grid, Qt::Key_Tab);
    Type(grid, "J1");
    Key(grid, Qt::Key_Tab);
    Type(grid, "1");
    Key(grid, Qt::Key_Tab);
    ASSERT_EQ(State().MainNetlist()->FixtureTable->gridarray.RowCount(), 1);
    Type(grid, "5");  // the test point of the row above
    const QString duplicate = QStringLiteral("No Duplicate Test Pin Locations!");
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, duplicate);
        Key(grid, Qt::Key_Tab);
    }
    ASSERT_FALSE(Editing());
    ASSERT_TRUE(Item("mnuClose")->isEnabled());

    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, duplicate);
        prompts.ExpectMessage(MsgResult::Cancel, "New data will be lost.", MsgIcon::None,
                              "Editing in Process");
        Item("mnuClose")->trigger();
        EXPECT_EQ(prompts.Boxes().size(), 2u);
    }
    ASSERT_TRUE(OpenState());
    EXPECT_TRUE(window->IsVisible());
    ASSERT_NE(grid->Editor(), nullptr);
    EXPECT_EQ(grid->Editor()->text(), "0-005");
    EXPECT_EQ(State().MainNetlist()->FixtureTable->gridarray.RowCount(), 1);
}

// Exit kept by Cancel at the edit's question: the edit keeps the commands greyed, so a click
// on Open does nothing, until Escape gives the row up.
TEST_F(OpenRowEdit, AKeptEditKeepsTheCommandsGreyed) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "EXIT.qvf"));
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmWireTable*>(TableFormOf(*State().MainNetlist()->WireTable));
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();
    grid->setFocus();
    Settle();
    Type(grid, "W1");
    Key(grid, Qt::Key_Down);
    ASSERT_TRUE(IsModified());
    Type(grid, "W1");
    ASSERT_TRUE(Editing());

    {
        FocusTakingPrompts prompts;
        prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt, "VORN Error - 11");
        prompts.ExpectMessage(MsgResult::Cancel, "New data will be lost.", MsgIcon::None,
                              "Editing in Process");
        EXPECT_FALSE(W().close());
        EXPECT_EQ(prompts.Boxes().size(), 2u);
    }
    ASSERT_TRUE(OpenState());
    ASSERT_TRUE(Editing());
    EXPECT_TRUE(IsModified());
    const char* const held[] = {"Sequence", "New", "Open", "Save", "Wizard", "Compile", "Labels"};
    for (const char* key : held) EXPECT_FALSE(Button(key)->isEnabled()) << key;
    EXPECT_FALSE(Item("mnuFile")->isEnabled());

    QTest::mouseClick(ButtonWidget("Open"), Qt::LeftButton);  // no file dialog comes up
    Settle();
    EXPECT_TRUE(Editing());
    EXPECT_EQ(State().MainNetlist()->WireTable->gridarray.RowCount(), 1);

    Key(grid, Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    for (const char* key : {"New", "Open", "Wizard", "Compile"}) {
        EXPECT_TRUE(Button(key)->isEnabled()) << key;
    }
    EXPECT_TRUE(Item("mnuFile")->isEnabled());
}

}  // namespace
