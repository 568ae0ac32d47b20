/*
 * Records each shell request as a text line in Calls, so a run without a user interface can be
 * checked by the order of its calls. ShowFileSettings also runs OnFileSettings when one is set.
 * Instance gives the shell owned by the current session.
 */
#include "document/HeadlessDocumentShell.h"

#include "platform/SessionServices.h"

void HeadlessDocumentShell::ShowProgress(const QString& caption, int maximum) {
    Calls << QStringLiteral("Progress:%1:%2").arg(caption).arg(maximum);
}

void HeadlessDocumentShell::SetProgressValue(int value) {
    Calls << QStringLiteral("ProgressValue:%1").arg(value);
}

void HeadlessDocumentShell::CloseProgress() { Calls << QStringLiteral("ProgressClose"); }

void HeadlessDocumentShell::SetTimerEnabled(bool enabled) {
    Calls << (enabled ? QStringLiteral("Timer:on") : QStringLiteral("Timer:off"));
}

void HeadlessDocumentShell::ShowFileSettings() {
    Calls << QStringLiteral("FileSettings");
    // The callback lets a run act when file settings would be shown; without one, only the call is
    // recorded.
    if (OnFileSettings) OnFileSettings();
}

HeadlessDocumentShell& HeadlessDocumentShell::Instance() {
    return SessionServices::Current().Own<HeadlessDocumentShell>();
}
