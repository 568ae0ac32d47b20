#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// The files the help window may show: regular files inside the help folder, found there with
// every link and ".." resolved, of a size no help page or picture reaches. Nothing else is
// opened, so a link cannot show a file elsewhere, wait on a pipe or read a device.
class HelpFolder {
public:
    static constexpr qint64 kMaxFileBytes = qint64(16) << 20;

    HelpFolder() = default;
    explicit HelpFolder(const QString& folder);

    // The file of the folder that the file URL `url` names (its anchor left aside), links
    // resolved; empty when it names anything else.
    QString FileOf(const QUrl& url) const;
    // That file's bytes; nullopt when it is no file of the folder or cannot be read whole.
    std::optional<QByteArray> Read(const QUrl& url) const;

    // Why the help window cannot show the help file `path` of the folder it lies in, as the
    // second line of "Help File Not Found": what is there instead and what the user can do.
    // Empty when it can show it.
    static QString Fault(const QString& path);

private:
    QString folder_;  // with links resolved; empty: no folder, nothing is shown
};
