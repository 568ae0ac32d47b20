#pragma once

#include "platform/SessionServices.h"
#include "platform/widgets/QtBusyPointer.h"
#include "platform/widgets/QtClipboard.h"
#include "platform/widgets/QtFileDialogs.h"
#include "platform/widgets/QtPrompter.h"

// The program's platform for its life: opens the session's services with the Widgets
// implementations of the platform seams installed (the Qt-dialog Prompter, the QFileDialog
// FileDialogs, the QClipboard Clipboard and the override-cursor BusyPointer). Made after the
// application and gone before it.
class QtPlatform {
public:
    QtPlatform();
    ~QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

private:
    SessionServices services_;
    QtPrompter prompter_;
    QtFileDialogs dialogs_;
    QtClipboard clipboard_;
    QtBusyPointer pointer_;
};
