#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/SessionServices.h"
#include "platform/SystemPath.h"

// Starts outside programs and opens files with the desktop's program for them. Tests install
// a double that records what would have been started; until one is installed the system's
// launcher answers.
class Launcher : public CurrentService<Launcher> {
public:
    virtual ~Launcher() = default;
    // Starts `program` with an argument list (never through a shell); false when it did not start.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file or folder with the desktop's program for it; false when none took it.
    virtual bool OpenFile(const SystemPath& path) = 0;
    // Opens a web page (http or https) in the desktop's browser; false when none took it.
    virtual bool OpenWebPage(const QUrl& url) = 0;
};
template <>
Launcher& CurrentService<Launcher>::StandIn();
