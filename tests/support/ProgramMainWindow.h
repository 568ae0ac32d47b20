#pragma once

#include <QApplication>
#include <QWidget>

#include "shell/frmMDImain.h"

// The program's main window, found among the application's windows as a user's script finds it:
// the session makes and shows it, and hands it to no one.
inline frmMDImain& ProgramMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<frmMDImain*>(widget)) return *main;
    }
    qFatal("No main window: the program's session has not started");
}
