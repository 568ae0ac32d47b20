#pragma once

#include <QString>

class TestSettingsLocation;

// Facts the shared test main sets up before any test runs.
namespace TestEnv {
// A private folder standing in for the user's home; HOME and XDG_CONFIG_HOME point inside it.
QString HomeDir();
// A private program folder holding a copy of the shipped support files (VORN_PROGRAM_DIR).
QString ProgramDir();
// A fresh empty folder below the private home, unique per call.
QString NewTempDir();
// The settings places of the run: the program's own folder under the private home, and an
// administrator's file in a private folder (the machine's own is never read). Tests move them.
TestSettingsLocation& Settings();
}  // namespace TestEnv
