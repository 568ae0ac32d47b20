#include "platform/widgets/QtPlatform.h"

#include <QApplication>

#include "platform/BusyCursor.h"
#include "platform/widgets/QtClipboard.h"
#include "platform/widgets/QtFileDialogs.h"
#include "platform/widgets/QtPrompter.h"

namespace {

QtPrompter g_prompter;
QtFileDialogs g_dialogs;
QtClipboard g_clipboard;

void ShowHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void HideHourglass() { QApplication::restoreOverrideCursor(); }

}  // namespace

void QtPlatform::Install() {
    Prompter::SetCurrent(&g_prompter);
    FileDialogs::SetCurrent(&g_dialogs);
    Clipboard::SetCurrent(&g_clipboard);
    BusyCursor::SetHandlers(&ShowHourglass, &HideHourglass);
}

void QtPlatform::Uninstall() {
    Prompter::SetCurrent(nullptr);
    FileDialogs::SetCurrent(nullptr);
    Clipboard::SetCurrent(nullptr);
    BusyCursor::SetHandlers(nullptr, nullptr);
}
