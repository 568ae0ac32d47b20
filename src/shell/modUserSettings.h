#pragma once

#include <QStringList>

#include "platform/SettingsStore.h"

class CommSettings;
class UserFolders;

// The session's folders and serial line as the settings store keeps them (their sections of
// SettingsStore::kApplication, UserFolders::kSection and CommSettings::kSection): read at the main
// window's load and by VORN Settings, written by its OK.

// Reads every folder from its section (the default where it has none) and makes the folders that
// are missing. A folder setting that is no full path, or holds a NUL, names no folder the program
// can use: it is kept as it is and nothing is made for it; answered is one paragraph for each
// such setting, in words for the user.
QStringList LoadUserFolders(UserFolders& folders);
// Writes every folder to its section. Not saved when the settings file could not be written.
SettingsStore::Outcome SaveUserFolders(const UserFolders& folders);

// Reads every setting from its section as text (the default written out where it has none).
void LoadCommSettings(CommSettings& comm);
// Writes every setting to its section, as text. Not saved when the settings file could not be
// written.
SettingsStore::Outcome SaveCommSettings(const CommSettings& comm);
