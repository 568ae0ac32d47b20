// The clipboard text a paste into a table window takes: Edit > Paste in the program's main
// window with the window of one of MAIN's tables active ("$CopyData" rows of a table, or any
// other text into the current cell). The input's first byte chooses the table; the rest is the
// clipboard's text (UTF-8).
#include <QApplication>
#include <QFile>
#include <QString>

#include "FuzzInput.h"
#include "app/CProgramSession.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/Clipboard.h"
#include "shell/MainEditCommands.h"
#include "shell/SessionDocument.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmMDImain.h"

namespace {

// Never destroyed: Qt's own state is gone when exit handlers run.
QApplication* g_app = nullptr;
CProgramSession* g_session = nullptr;
frmMDImain* g_main = nullptr;  // the session's main window

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VORN_PROGRAM_DIR", VORN_BIN_DIR, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fuzz::KeepFilesInScratch();
    static int argc = 1;
    static char name[] = "vorn-fuzz";
    static char* argv[] = {name, nullptr};
    g_app = new QApplication(argc, argv);
    QApplication::setApplicationName("VORN-QEX");
    QApplication::setOrganizationName("VORN-QEX");
    // Without the Qt platform installed, boxes answer their default button and the clipboard
    // is the in-memory one of the session's services.
    new SessionServices();
    g_session = new CProgramSession();
    QString document = QString::fromStdString(fuzz::FuzzScratchFolder() + "/PASTE.qvf");
    QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/tests/document/fixtures/empty.qvf"), document);
    SessionDocumentKeeper::Open(SystemPath(document), false);
    if (!OpenState()) std::abort();
    // The main window, as the session shows it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<frmMDImain*>(widget)) g_main = window;
    }
    if (!g_main) std::abort();
    g_main->show();
    QApplication::setActiveWindow(g_main);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CNetList& main = *State().MainNetlist();
    CTable* table = main.GetTable(int16_t(data[0] % main.GetTableCount() + 1));
    ITableForm* form = table ? TableFormOf(table) : nullptr;
    if (!form || !form->Grid()) return 0;
    form->Show();
    form->SetFocus();
    QApplication::processEvents();
    Clipboard::Current().SetText(
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    MainEditCommands(*g_main).mnuPaste_Click();
    QApplication::processEvents();
    // The next input starts from an empty table with no open edit.
    form->SendEscape();
    table->ReDimGrid(0, table->gridColumns);
    TableWindowState::Current().CopyBuffer = QStringList{QString()};
    // What the windows gave up (closed cell editors) goes now, as the program's event loop
    // would have it go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
