#pragma once

#include <QByteArray>
#include <map>

#include "platform/FileStamp.h"
#include "platform/SystemPath.h"

// The files this copy wrote, or took over from a copy that ended, each as it left or found it:
// what it may remove in their name later, and only while the file at that path still holds it
// (the same stamp, or the same bytes). A file another copy or program put there since is theirs.
class OwnFiles {
public:
    // The regular file at `path`, as it stands now, is this copy's; with nothing there (or no
    // regular file) none is.
    void Take(const SystemPath& path);
    // Whether the file at `path` is still the one this copy took.
    bool Holds(const SystemPath& path) const;

private:
    static QByteArray Key(const SystemPath& path);

    std::map<QByteArray, FileStamp> files_;
};
