#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include "platform/SystemPath.h"

// The entries of one folder, listed once and then found by name without regard to case, for
// the many look-ups of a folder that does not change meanwhile (the members of an unpacked
// archive). An exact match wins; among entries that differ only in case, the first in name
// order.
class FolderListing {
public:
    // Lists `folder` ("." when empty); a folder that cannot be read lists nothing.
    explicit FolderListing(const SystemPath& folder);

    // The full path of the entry named `name` without regard to case. Empty when there is none
    // or `name` is no plain file name.
    SystemPath Find(const QString& name) const;
    // Same, but folder/name when nothing matches (for files about to be created).
    SystemPath Resolve(const QString& name) const;

private:
    SystemPath folder_;
    QSet<QString> exact_;
    QHash<QString, QString> folded_;  // case-folded name -> the entry's own name
};
