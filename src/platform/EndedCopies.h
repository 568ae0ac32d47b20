#pragma once

#include <QString>

#include "platform/SystemPath.h"

class QRegularExpression;

// Files a copy names after itself (its process), in a folder of the user's own that only the
// program writes: what a copy that ended without removing them (killed, ended by a signal) left
// is told from what a copy that still runs keeps by that name alone.

// The part of a file's name that names this copy: its process, and this computer (a folder in a
// home shared by several computers holds their copies' files side by side).
QString ThisCopysTag();
// A pattern of ThisCopysTag's names of this computer's copies, whose first capture is the
// process.
QString CopyTagPattern();

// Removes the files in `folder` whose names `named` matches, its first capture naming the process
// of a copy of this computer that has ended; a copy that still runs keeps its own. Only regular
// files go: a link, and what it leads to, stay.
void RemoveFilesOfEndedCopies(const SystemPath& folder, const QRegularExpression& named);
