#pragma once

#include <QString>
#include <QStringList>

// Starts outside programs and opens files with the desktop's program for them. Tests install
// a double that records what would have been started.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts `program` with an argument list (never through a shell); false when it did not start.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file or folder with the desktop's program for it; false when none took it.
    virtual bool OpenFile(const QString& path) = 0;
    // Opens a help page at one of its topics (an anchor of the page).
    virtual bool OpenTopic(const QString& path, const QString& topic) = 0;

    // The launcher in use: the installed one, else the system's.
    static Launcher& Current();
    // Installs `launcher` (nullptr: the system's again); answers the one installed before.
    static Launcher* SetCurrent(Launcher* launcher);
};
