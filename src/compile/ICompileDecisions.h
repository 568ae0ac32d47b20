#pragma once

#include <QString>

// What a compile meets on its way and cannot decide for itself. The caller supplies the answers
// (the compile window asks the user), so that the run itself asks no question. Each answer is
// true to go on.
class ICompileDecisions {
public:
    virtual ~ICompileDecisions() = default;
    // The label job of a label command is missing or no file; the labels of the previous session
    // are there. `title` names the job and `what` says which command referenced it and what
    // stands in its place: compile with the previous labels?
    virtual bool UsePreviousLabels(const QString& title, const QString& what) = 0;
};
