#include "platform/OwnFiles.h"

#include <optional>

#include "platform/SystemPath.h"

QString OwnFiles::Key(const QString& path) { return SystemPath(path).Absolute().Text(); }

void OwnFiles::Take(const QString& path) {
    if (path.isEmpty()) return;
    const QString key = Key(path);
    files_.erase(key);
    if (std::optional<FileStamp> stamp = FileStamp::At(path, true)) files_.emplace(key, *stamp);
}

bool OwnFiles::Holds(const QString& path) const {
    if (path.isEmpty()) return false;
    const auto taken = files_.find(Key(path));
    if (taken == files_.end()) return false;
    const std::optional<FileStamp> now = FileStamp::At(path);
    return now && !taken->second.ContentChanged(*now, path);
}
