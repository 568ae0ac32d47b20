/*
 * Installs its four Widgets services when made, and uninstalls each one by installing nullptr when
 * it goes.
 */
#include "platform/widgets/QtPlatform.h"

QtPlatform::QtPlatform() {
    Prompter::Install(&prompter_);
    FileDialogs::Install(&dialogs_);
    Clipboard::Install(&clipboard_);
    BusyPointer::Install(&pointer_);
}

QtPlatform::~QtPlatform() {
    Prompter::Install(nullptr);
    FileDialogs::Install(nullptr);
    Clipboard::Install(nullptr);
    BusyPointer::Install(nullptr);
}
