#pragma once

#include <QList>

#include "platform/SettingsStore.h"

class QMainWindow;

// Where the main window stands and how big it is, kept in the settings between sessions
// ("Default Settings": "Main Form Left", "Top", "Width", "Height", "Window State", in twips).
class MainWindowPlacement final {
public:
    MainWindowPlacement() = delete;

    // Back where it was: an implausible or missing value gives the whole screen, centred; a
    // missing state maximises.
    static void Restore(QMainWindow& window);
    // The settings that keep it: the frame's place; the size inside the frame only while
    // neither minimised nor maximised (the frame around it is the desktop's, and differs from
    // one to another). The exit writes them with the table windows' layouts.
    static QList<SettingsStore::Setting> Values(const QMainWindow& window);
};
