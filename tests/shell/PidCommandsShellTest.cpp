// File > Import PID and Export PID through the real main window, as a user drives them: the
// menus opened by clicks and keys, the file dialogs and boxes scripted.
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "ShellTestSupport.h"
#include "model/CParamList.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/Cp1252.h"
#include "platform/Variant.h"

namespace {

class PidCommandsInMainWindow : public ShellTest {
protected:
    // Shows the main window, active, as the user has it.
    void ShowActive() {
        W().show();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }
    // Opens the File menu with a click on the menu bar and presses `key` in it.
    void ChooseFromFile(Qt::Key key) {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        QMenuBar* bar = W().menuBar();
        QMenu* file = Item("mnuFile")->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Item("mnuFile")).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
        QTest::keyClick(file, key);
        // A greyed item does not take its key: the menu stays open and is closed here.
        if (file->isVisible()) QTest::keyClick(file, Qt::Key_Escape);
    }
    // File > Export PID into `path`; the text written, or "" when nothing was.
    QString ExportTo(const QString& path) {
        {
            FileDialogScript dialogs;
            dialogs.ExpectSave(path);
            ChooseFromFile(Qt::Key_E);
            if (!QTest::qWaitFor([&] { return dialogs.PendingAnswers() == 0; }, 2000)) {
                return QString();
            }
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return Cp1252::Decode(file.readAll());
    }
};

// A document opened from the command line (a double click in a file manager) can be exported
// and imported at once, and still after File > Close answered Cancel.
TEST_F(PidCommandsInMainWindow, ADocumentFromTheCommandLineExportsItsPidFile) {
    const QString path = CopyFixture("two_variants.qvf", "WIRING.qvf");
    StartSession({path});
    ASSERT_TRUE(QTest::qWaitFor([] { return State().DocumentOpen; }, 3000));
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    const QString pidDir = TestEnv::NewTempDir();
    State().ParamList().SetVal("PIDDirectory", Variant(pidDir));
    EXPECT_TRUE(Item("mnuImportPidFile")->isEnabled());
    EXPECT_TRUE(Item("mnuExportPidFile")->isEnabled());

    const QString exported = ExportTo(pidDir + "/WIRING.pid");
    EXPECT_TRUE(exported.contains("[netlist]\r\nVAR1\r\n")) << exported.toStdString();
    EXPECT_TRUE(exported.contains("[end]")) << exported.toStdString();

    SetModified(true);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel, "Save Changes to ''WIRING'' ?");
        ASSERT_NO_FATAL_FAILURE(ChooseFromFile(Qt::Key_C));
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 2000));
    }
    ASSERT_TRUE(State().DocumentOpen);
    EXPECT_TRUE(Item("mnuImportPidFile")->isEnabled());
    EXPECT_TRUE(Item("mnuExportPidFile")->isEnabled());
    // The same file again, but for the path its header names.
    EXPECT_EQ(ExportTo(pidDir + "/AGAIN.pid").replace("AGAIN.pid", "WIRING.pid"), exported);
    SetModified(false);

    // Once the document is closed there is nothing to export.
    ASSERT_NO_FATAL_FAILURE(ChooseFromFile(Qt::Key_C));
    ASSERT_FALSE(State().DocumentOpen);
    EXPECT_FALSE(Item("mnuImportPidFile")->isEnabled());
    EXPECT_FALSE(Item("mnuExportPidFile")->isEnabled());
}

}  // namespace
