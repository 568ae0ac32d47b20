// Edit > Import Table from other File through the real main window, driven by keys and clicks.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "ShellTestSupport.h"
#include "document/modOpenClose.h"
#include "editors/connection/frmWireTable.h"
#include "model/CNetList.h"
#include "model/CWireTable.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/widgets/TableGrid.h"
#include "shell/frmCopyDetail.h"
#include "shell/frmImportDetail.h"

namespace {

using TableImportInMainWindow = ShellTest;

TEST_F(TableImportInMainWindow, WiresFromTheThirdTabOfAnotherDocument) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("two_variants.qvf", "TARGET.qvf"));
    CNetList& main = *State().CurrentNetlist;
    auto* window = dynamic_cast<frmWireTable*>(main.WireTable->TableForm.get());
    ASSERT_NE(window, nullptr);
    window->Show();
    ASSERT_EQ(W().ActiveTableForm(), window);
    SetModified(false);

    FileDialogScript dialogs;
    dialogs.ExpectOpen(CopyFixture("import_tabs.qvf"));
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<frmImportDetail*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QListWidget* list = dialog->lstTab;
        ASSERT_EQ(list->count(), 3);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentItem()->text(), "VAR3");
        QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        chosen = true;
    });
    QTest::keyClick(&W(), Qt::Key_E, Qt::AltModifier);
    QMenu* edit = W().findChild<QMenu*>("mnuEdit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }));
    QTest::keyClick(edit, Qt::Key_F);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen; }));

    EXPECT_EQ(main.WireTable->gridarray.RowCount(), 1);
    const QAbstractItemModel* model = window->Table()->model();
    EXPECT_EQ(model->rowCount() >= 1, true);
    EXPECT_EQ(model->index(0, 1).data().toString(), "GRN/YEL");
    EXPECT_TRUE(IsModified());
}

// Edit > Copy Table from Other Tab on VAR1's Wires: only the other netlists are offered; the
// copy of MAIN's wires leaves VAR1's pin on W3 without its wire, and the box says so. On the
// manual netlists' code window the item is greyed.
TEST_F(TableImportInMainWindow, CopyTableOffersOtherNetlistsAndNamesRowsLeftWithoutTheirWire) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("two_variants.qvf", "COPY.qvf"));
    QTabBar* tabs = W().TabStrip();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    CNetList& var1 = *State().CurrentNetlist;
    ASSERT_EQ(var1.NetlistName(), "VAR1");
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
    ASSERT_EQ(W().ActiveTableForm(), var1.WireTable->TableForm.get());
    W().UpdateControls();
    ASSERT_TRUE(Item("mnuCopyTable")->isEnabled());

    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<frmCopyDetail*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->lstTab->count(); ++i)
            offered << dialog->lstTab->item(i)->text();
        dialog->lstTab->setCurrentRow(0);
        QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    });
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "\nPins, row 1: wire \"W3\" is not in Wires.",
                              MsgIcon::Exclamation);
        Item("mnuCopyTable")->trigger();
    }
    EXPECT_EQ(offered, QStringList({"MAIN", "VAR2"}));
    EXPECT_EQ(var1.WireTable->gridarray.At(1, 0).ToString(), "W1");

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    ASSERT_EQ(State().CurrentNetlist->netlistType, 1);
    W().UpdateControls();
    EXPECT_FALSE(Item("mnuCopyTable")->isEnabled());
}

}  // namespace

namespace {

// A PID read that stops half way keeps the document: closing the main window asks to save it.
TEST_F(TableImportInMainWindow, FailedPidImportStillAsksToSave) {
    QString path = CopyFixture("two_variants.qvf", "TARGET.qvf");
    OpenDocument(path, false);
    W().show();
    SetModified(false);
    const QString pid = TestEnv::NewTempDir() + "/broken.pid";
    QFile broken(pid);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no section here\r\n");
    broken.close();
    {
        PromptScript prompts;
        FileDialogScript dialogs;
        dialogs.ExpectOpen(pid);
        prompts.ExpectMessage(MsgResult::OK, "No section header found in file");
        prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported");
        W().Tools().mnuImportPidFile_Click();
    }
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, "Save Changes to ''TARGET'' ?");
    EXPECT_FALSE(W().close());
    EXPECT_TRUE(State().DocumentOpen);
    SetModified(false);
}

}  // namespace
