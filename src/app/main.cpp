#include <QApplication>

#include "app/CProgramSession.h"
#include "app/modMain.h"
#include "platform/AllocatorThresholds.h"
#include "platform/widgets/QtPlatform.h"

int main(int argc, char* argv[]) {
    SetAllocatorThresholds();
    QApplication app(argc, argv);
    QApplication::setApplicationName("VORN-QEX");
    QApplication::setOrganizationName("VORN-QEX");
    // Message boxes, file dialogs and the hourglass go through the platform seams.
    const QtPlatform platform;
    // QApplication took its own options out of argv.
    const std::unique_ptr<CProgramSession> session = Main(CommandLineArguments(argc, argv));
    return app.exec();
}
