#pragma once

#include <QByteArray>
#include <QString>

#include "platform/SystemPath.h"

// A private folder below the temporary folder, removed with this object together with whatever
// was put in it: names are handled as the bytes they are (a name that is no valid text in the
// system's encoding is removed too), and links are removed, never followed. The folder is held
// (flock) while this object lives, so that what a copy killed outright left is told from a folder
// another copy is using (LeftBehind).
class ScratchFolder {
public:
    // Makes <temporary folder>/<prefix>XXXXXX (mode 0700).
    explicit ScratchFolder(const QString& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool IsValid() const { return !path_.IsEmpty(); }
    const SystemPath& Path() const { return path_; }
    // Path()/name; empty when the folder could not be made.
    SystemPath FilePath(const QString& name) const;

    // Removes `folder` and everything below it without following a link. True when nothing of
    // it is left.
    static bool RemoveTree(const SystemPath& folder);
    // Removes the folders <temporary folder>/<prefix>XXXXXX of this user whose maker is gone
    // (killed before it could remove its folder); a folder a running copy holds stays.
    static void RemoveLeftBehind(const QString& prefix);

private:
    SystemPath path_;
    int held_ = -1;
};
