/*
 * Keeps, per absolute native path, the stamp a file had when this copy took it; Holds stamps the
 * path again and answers true only while no content change shows.
 */
#include "platform/OwnFiles.h"

#include <optional>

QByteArray OwnFiles::Key(const SystemPath& path) { return path.Absolute().Native(); }

void OwnFiles::Take(const SystemPath& path) {
    if (path.IsEmpty()) return;
    const QByteArray key = Key(path);
    // The old entry goes first, so with nothing at the path afterwards the path is no longer held.
    files_.erase(key);
    if (std::optional<FileStamp> stamp = FileStamp::At(path, true)) files_.emplace(key, *stamp);
}

bool OwnFiles::Holds(const SystemPath& path) const {
    if (path.IsEmpty()) return false;
    const auto taken = files_.find(Key(path));
    if (taken == files_.end()) return false;
    const std::optional<FileStamp> now = FileStamp::At(path);
    return now && !taken->second.ContentChanged(*now, path);
}
