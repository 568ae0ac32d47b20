#pragma once

#include <QString>
#include <map>

#include "platform/FileStamp.h"

// The files this copy wrote, or took over from a copy that ended, each as it left or found it:
// what it may remove in their name later, and only while the file at that path still holds it
// (the same stamp, or the same bytes). A file another copy or program put there since is theirs.
class OwnFiles {
public:
    // The regular file at `path`, as it stands now, is this copy's; with nothing there (or no
    // regular file) none is.
    void Take(const QString& path);
    // Whether the file at `path` is still the one this copy took.
    bool Holds(const QString& path) const;

private:
    static QString Key(const QString& path);

    std::map<QString, FileStamp> files_;
};
