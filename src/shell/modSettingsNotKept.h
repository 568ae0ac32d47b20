#pragma once

#include <QString>

// Tells the user, once for a command, that settings just chosen could not be written to the
// settings file of application `app`, and why (`reason`, the write's own cause, when it has one):
// they hold only until the program ends.
void TellSettingsNotKept(const QString& app, const QString& reason = QString());
