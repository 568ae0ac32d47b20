// An open row edit in a table window of the real main window while the program closes: the
// questions it brings, each asked once and alone, and the commands it keeps greyed.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>

#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmWireTable.h"
#include "model/CNetList.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modGlobals.h"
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
};

// Exit while a row is being typed into a modified document: "Save Changes" and then the edit's
// own question, one each and never over another box. Cancel keeps the program and the open
// row; the save does not free the commands the edit holds, so a click on Open does nothing,
// until Escape gives the row up.
TEST_F(OpenRowEdit, ExitAsksEachQuestionOnceAndTheEditKeepsTheCommandsGreyed) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "EXIT.qvf"));
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmWireTable*>(TableFormOf(*State().MainNetlist->WireTable));
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();
    grid->setFocus();
    Settle();
    Type(grid, "W1");
    Key(grid, Qt::Key_Down);
    ASSERT_TRUE(IsModified());
    Type(grid, "W2");
    ASSERT_TRUE(Editing());

    {
        FocusTakingPrompts prompts;
        prompts.ExpectMessage(MsgResult::Yes, "Save Changes to ''EXIT'' ?");
        prompts.ExpectMessage(MsgResult::Cancel, "New data will be lost.", MsgIcon::None,
                              "Editing in Process");
        EXPECT_FALSE(W().close());
        EXPECT_EQ(prompts.Boxes().size(), 2u);
    }
    ASSERT_TRUE(State().DocumentOpen);
    ASSERT_TRUE(Editing());
    EXPECT_FALSE(IsModified());
    const char* const held[] = {"Sequence", "New", "Open", "Save", "Wizard", "Compile", "Labels"};
    for (const char* key : held) EXPECT_FALSE(Button(key)->isEnabled()) << key;
    EXPECT_FALSE(Item("mnuFile")->isEnabled());

    QTest::mouseClick(ButtonWidget("Open"), Qt::LeftButton);  // no file dialog comes up
    Settle();
    EXPECT_TRUE(Editing());
    EXPECT_EQ(State().MainNetlist->WireTable->gridarray.RowCount(), 1);

    Key(grid, Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    for (const char* key : {"New", "Open", "Wizard", "Compile"}) {
        EXPECT_TRUE(Button(key)->isEnabled()) << key;
    }
    EXPECT_TRUE(Item("mnuFile")->isEnabled());
}

}  // namespace
