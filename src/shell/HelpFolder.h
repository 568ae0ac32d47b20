#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "platform/Expected.h"
#include "platform/SystemPath.h"

// The files the help window may show: regular files inside the help folder, found there with
// every link and ".." resolved, of a size no help page or picture reaches. Nothing else is
// opened, so a link cannot show a file elsewhere, wait on a pipe or read a device.
class HelpFolder {
public:
    static constexpr qint64 kMaxFileBytes = qint64(16) << 20;

    HelpFolder() = default;
    explicit HelpFolder(const SystemPath& folder);

    // The file of the folder that the file URL `url` names (its anchor left aside), links
    // resolved; empty when it names anything else.
    SystemPath FileOf(const QUrl& url) const;
    // That file's bytes; a failure when it is no file of the folder or cannot be read whole.
    Expected<QByteArray> Read(const QUrl& url) const;

    // Why the help window cannot show the help file `path` of the folder it lies in, as the
    // second line of "Help File Not Found": what is there instead and what the user can do.
    // Empty when it can show it.
    static QString Fault(const SystemPath& path);

private:
    SystemPath folder_;  // with links resolved; empty: no folder, nothing is shown
};
