#pragma once

#include "compile/ICompileDecisions.h"

// The compile's decisions as the user gives them, each asked in a message box.
class AskedCompileDecisions final : public ICompileDecisions {
public:
    bool UsePreviousLabels(const QString& title, const QString& what) override;
    void Tell(MessageReport& told) override;
    MsgResult AnswerControlBox(const MessageBoxRequest& box) override;
};
