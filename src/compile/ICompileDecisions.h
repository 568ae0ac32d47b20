#pragma once

#include <QString>

#include "platform/Prompter.h"

class MessageReport;

// What a compile meets on its way and cannot decide for itself. The caller supplies the answers
// (the compile window asks the user), so that the run itself asks no question and shows no box.
// Each answer is true to go on.
class ICompileDecisions {
public:
    virtual ~ICompileDecisions() = default;
    // The label job of a label command is missing or no file; the labels of the previous session
    // are there. `title` names the job and `what` says which command referenced it and what
    // stands in its place: compile with the previous labels?
    virtual bool UsePreviousLabels(const QString& title, const QString& what) = 0;
    // What the run has to tell the user (the failure that ends it), handed over as it arises:
    // the caller shows it (the compile window, each box in turn) and leaves it empty.
    virtual void Tell(MessageReport& told) = 0;
    // A box the compiler control puts up while the run lasts: the button pressed. Answered OK
    // unseen unless the caller shows it.
    virtual MsgResult AnswerControlBox(const MessageBoxRequest& box) {
        Q_UNUSED(box);
        return MsgResult::OK;
    }
};
