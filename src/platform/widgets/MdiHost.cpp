/*
 * Gives the MDI area of the installed host, or nullptr while no host is installed.
 */
#include "platform/widgets/MdiHost.h"

#include <QMdiArea>

QMdiArea* MdiHost::Area() {
    const MdiHost* host = Installed();
    return host ? host->MdiArea() : nullptr;
}
