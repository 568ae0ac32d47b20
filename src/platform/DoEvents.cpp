/*
 * Does nothing when no QCoreApplication exists, as in code that runs without one.
 */
#include "platform/DoEvents.h"

#include <QCoreApplication>

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}
