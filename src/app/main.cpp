#include <QApplication>
#include <QMainWindow>

#include "legacy/modOldVorn.h"
#include "platform/widgets/QtPlatform.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VORN-QEX");
    QApplication::setOrganizationName("VORN-QEX");
    // Message boxes, file dialogs and the hourglass go through the platform seams.
    QtPlatform::Install();
    // Opening a .vor file imports the old archive.
    InstallOldArchiveImport();
    int rc = 0;
    {
        QMainWindow window;
        window.setWindowTitle("VORN-QEX");
        window.resize(1024, 768);
        window.show();
        rc = app.exec();
    }
    QtPlatform::Uninstall();
    return rc;
}
