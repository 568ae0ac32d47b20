// Edit > Import Table from other File through the real main window, driven by keys and clicks.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/connection/frmWireTable.h"
#include "model/CNetList.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/widgets/LazyTabBar.h"
#include "platform/widgets/TableGrid.h"
#include "shell/CopyTableChoice.h"
#include "shell/frmCopyDetail.h"
#include "shell/frmImportDetail.h"

namespace {

using TableImportInMainWindow = ShellTest;

TEST_F(TableImportInMainWindow, WiresFromTheThirdTabOfAnotherDocument) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("two_variants.qvf", "TARGET.qvf"));
    CNetList& main = *State().CurrentNetlist();
    auto* window = dynamic_cast<frmWireTable*>(TableFormOf(main.WireTable));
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
    const QAbstractItemModel* model = window->Grid()->model();
    EXPECT_EQ(model->rowCount() >= 1, true);
    EXPECT_EQ(model->index(0, 1).data().toString(), "GRN/YEL");
    EXPECT_TRUE(IsModified());
}

// Edit > Import Table from other File given, through its file dialog, a name where no document
// file stands: one box, which names what stands there (a link as a link); "not found" only
// where nothing is. The Wires table keeps its rows and no tab list is shown.
TEST_F(TableImportInMainWindow, WhatIsNoDocumentIsNamedInOneBox) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("two_variants.qvf", "TARGET.qvf"));
    CNetList& main = *State().CurrentNetlist();
    ITableForm* window = TableFormOf(main.WireTable);
    ASSERT_NE(window, nullptr);
    window->Show();
    ASSERT_EQ(W().ActiveTableForm(), window);
    SetModified(false);
    const int wires = main.WireTable->gridarray.RowCount();

    const QString folder = TestEnv::NewTempDir();
    const QString pipe = folder + "/pipe2.qvf";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = folder + "/device.qvf";
    ASSERT_TRUE(QFile::link("/dev/null", device));
    const QString dir = folder + "/dir.qvf";
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString missing = folder + "/missing.qvf";
    const QString choose = ", not a document. Choose a document file (.qvf) to import from.";
    const struct {
        QString path;
        QString box;
        const char* title;
    } cases[] = {
        {pipe, "File Read Error\n" + pipe + " is a named pipe" + choose, "Abort File Read"},
        {device, "File Read Error\n" + device + " is a link to a device" + choose,
         "Abort File Read"},
        {dir, "File Read Error\n" + dir + " is a folder" + choose, "Abort File Read"},
        {missing, missing + " not found", "Abort Operation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FileDialogScript dialogs;
        dialogs.ExpectOpen(c.path);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, c.box, MsgIcon::Critical, c.title);
        QTest::keyClick(&W(), Qt::Key_E, Qt::AltModifier);
        QMenu* edit = W().findChild<QMenu*>("mnuEdit");
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }));
        QTest::keyClick(edit, Qt::Key_F);
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }));
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(prompts.Boxes()[0].text, c.box);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(main.WireTable->gridarray.RowCount(), wires);
        EXPECT_FALSE(IsModified());
    }
}

// Edit > Copy Table from Other Tab on VAR1's Wires: only the other netlists are offered; the
// copy of MAIN's wires leaves VAR1's pin on W3 without its wire, and the box says so. On the
// manual netlists' code window the item is greyed.
TEST_F(TableImportInMainWindow, CopyTableOffersOtherNetlistsAndNamesRowsLeftWithoutTheirWire) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("two_variants.qvf", "COPY.qvf"));
    LazyTabBar* tabs = W().TabStrip();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    CNetList& var1 = *State().CurrentNetlist();
    ASSERT_EQ(var1.NetlistName(), "VAR1");
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
    ASSERT_EQ(W().ActiveTableForm(), TableFormOf(var1.WireTable));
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
    // The dialog keeps its choice for the session.
    EXPECT_EQ(CopyTableChoice::Current().netlist, "MAIN");
    EXPECT_EQ(CopyTableChoice::Current().table, CWireTable::kTableIndex);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    ASSERT_EQ(State().CurrentNetlist()->netlistType, NetlistType::Manual);
    W().UpdateControls();
    EXPECT_FALSE(Item("mnuCopyTable")->isEnabled());
}

}  // namespace

namespace {

// File > Import PID of a file that stops part way, as a user drives it: the document opened
// through File > Open, its Wires window shown, the menus opened by clicks and keys. The file's
// wires and its new tab are read before the stop; afterwards the window, the tabs and the
// modified mark are as they were, and the document is still open.
TEST_F(TableImportInMainWindow, FailedPidImportLeavesTheDocumentAsItWas) {
    const QString path = CopyFixture("two_variants.qvf", "TARGET.qvf");
    const QString pid =
        WriteNewFile("broken.pid",
                     "[wires]\r\nNEW1 0 RED BLU 0\r\n[netlist]\r\nNEWTAB\r\n[pins]\r\n"
                     "J9 1 NEW1\r\n[splices]\r\nx W1\r\n[end]\r\n");
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_O));
        ASSERT_TRUE(QTest::qWaitFor([] { return OpenState() != nullptr; }, 2000));
    }
    CNetList& main = *State().CurrentNetlist();
    auto* window = dynamic_cast<frmWireTable*>(TableFormOf(main.WireTable));
    ASSERT_NE(window, nullptr);
    window->Show();
    const QAbstractItemModel* model = window->Grid()->model();
    const int rows = model->rowCount();
    const QString firstWire = model->index(0, 0).data().toString();
    const int tabs = W().TabStrip()->count();
    ASSERT_FALSE(IsModified());

    PromptScript prompts;
    FileDialogScript dialogs;
    dialogs.ExpectOpen(pid);
    prompts.ExpectMessage(MsgResult::OK, "Failure reading PID file at [splices]", MsgIcon::Critical,
                          "Abort Operation");
    prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported", MsgIcon::Information, "VORN 6.0");
    ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_I));
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 2000));

    EXPECT_TRUE(OpenState());
    EXPECT_FALSE(IsModified());
    EXPECT_EQ(W().TabStrip()->count(), tabs);
    EXPECT_FALSE(GetNetlist("NEWTAB"));
    EXPECT_EQ(State().CurrentNetlist().get(), &main);
    EXPECT_EQ(model->rowCount(), rows);
    EXPECT_EQ(model->index(0, 0).data().toString(), firstWire);
    EXPECT_NE(firstWire, "NEW1");
    EXPECT_TRUE(Item("mnuImportPidFile")->isEnabled());
}

}  // namespace
