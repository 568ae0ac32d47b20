#pragma once

#include "platform/Prompter.h"

// The program's prompter: QMessageBox and QApplication::beep, the box parented to the active
// window.
class QtPrompter : public Prompter {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override;
    void Beep() override;
};
