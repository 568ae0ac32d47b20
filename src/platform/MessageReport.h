#pragma once

#include <QString>
#include <vector>

#include "platform/Prompter.h"

class Failure;

// What an operation of the core (model, document, legacy, the compile's core) has to tell the
// user, in the order it arose: boxes with an OK button. The core fills it and shows nothing; the
// command that called the core shows it (Show), so that a caller that only checks shows nothing.
class MessageReport {
public:
    // A box to show: the text, the icon and the title ("VORN-QEX" when none is given).
    void Tell(const QString& text, MsgIcon icon = MsgIcon::None, const QString& title = QString());
    // The box of a failure: its message (headline, cause line under it). A stop by the user
    // tells nothing: what there was to say has been said.
    void Tell(const Failure& failure, MsgIcon icon = MsgIcon::None,
              const QString& title = QString());
    bool IsEmpty() const { return messages_.empty(); }
    void Clear() { messages_.clear(); }
    const std::vector<MessageBoxRequest>& Messages() const { return messages_; }
    // Appends what `other` holds, in its order, and empties it.
    void TakeFrom(MessageReport& other);
    // Shows each box in turn through the prompter; the report is empty after.
    void Show();

private:
    std::vector<MessageBoxRequest> messages_;
};
