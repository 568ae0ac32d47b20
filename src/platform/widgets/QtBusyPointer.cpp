/*
 * Shows and hides the wait cursor through Qt's stacked application override cursor, so each Hide
 * undoes one Show.
 */
#include "platform/widgets/QtBusyPointer.h"

#include <QApplication>

void QtBusyPointer::Show() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtBusyPointer::Hide() { QApplication::restoreOverrideCursor(); }
