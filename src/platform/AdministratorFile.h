#pragma once

#include <QString>

#include "platform/SystemPath.h"

// Whether a file is the administrator's word: the file and every folder above it owned by root
// and writable by no one else, and the file readable. A folder others may write lets them
// remove or replace the file (a sticky folder of root's, as /tmp, does not: there only an
// entry's owner removes it). Asked through FileAccess, so tests can stand in for root.
class AdministratorFile {
public:
    struct Status {
        bool present = false;  // false: nothing there (the rest is empty)
        // Empty when it can be trusted; else what is wrong, said of the file: "is not owned by
        // root", "lies in the folder /etc/xdg, which others can change", ...
        QString problem;
        QString remedy;  // what the administrator does: "give it to root (chown root /etc/x)"
        bool Trusted() const { return present && problem.isEmpty(); }
    };
    static Status Examine(const SystemPath& path);
};
