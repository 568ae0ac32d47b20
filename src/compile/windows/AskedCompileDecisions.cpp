#include "compile/windows/AskedCompileDecisions.h"

#include "platform/MessageReport.h"
#include "platform/Prompter.h"

bool AskedCompileDecisions::UsePreviousLabels(const QString& title, const QString& what) {
    return MsgBox(what + QStringLiteral("\r\nLabel data from previous session will be used!"),
                  MsgButtons::OKCancel, MsgIcon::None, title) == MsgResult::OK;
}

void AskedCompileDecisions::Tell(MessageReport& told) { told.Show(); }

MsgResult AskedCompileDecisions::AnswerControlBox(const MessageBoxRequest& box) {
    return ShowMessageBox(box);
}
