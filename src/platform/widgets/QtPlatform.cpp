#include "platform/widgets/QtPlatform.h"

#include <QApplication>

#include "platform/BusyCursor.h"

namespace {

void ShowHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void HideHourglass() { QApplication::restoreOverrideCursor(); }

}  // namespace

QtPlatform::QtPlatform() {
    Prompter::Install(&prompter_);
    FileDialogs::Install(&dialogs_);
    Clipboard::Install(&clipboard_);
    BusyCursor::SetHandlers(&ShowHourglass, &HideHourglass);
}

QtPlatform::~QtPlatform() {
    Prompter::Install(nullptr);
    FileDialogs::Install(nullptr);
    Clipboard::Install(nullptr);
    BusyCursor::SetHandlers(nullptr, nullptr);
}
