#pragma once

#include "platform/Prompter.h"

// The program's prompter: QMessageBox, QInputDialog and QApplication::beep, parented to the
// active window.
class QtPrompter : public Prompter {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override;
    std::optional<QString> ShowInput(const InputBoxRequest& request) override;
    void Beep() override;
};
