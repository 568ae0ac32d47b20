/*
 * Collects message boxes in the order they arise and shows them later through the prompter, so the
 * code that fills a report never shows a box itself.
 */
#include "platform/MessageReport.h"

#include <utility>

#include "platform/Failure.h"

void MessageReport::Tell(const QString& text, MsgIcon icon, const QString& title) {
    MessageBoxRequest request;
    request.text = text;
    request.icon = icon;
    request.title = title.isEmpty() ? Prompter::DefaultTitle() : title;
    messages_.push_back(std::move(request));
}

void MessageReport::Tell(const Failure& failure, MsgIcon icon, const QString& title) {
    if (failure.kind() != Failure::Kind::Stopped) Tell(failure.Message(), icon, title);
}

void MessageReport::TakeFrom(MessageReport& other) {
    // Taking from itself would append its own entries and then clear them all; the guard keeps
    // them.
    if (&other == this) return;
    for (MessageBoxRequest& message : other.messages_) messages_.push_back(std::move(message));
    other.messages_.clear();
}

void MessageReport::Show() {
    // Taken first: a box lets events run, and a message shown stays shown once.
    const std::vector<MessageBoxRequest> messages = std::move(messages_);
    // A moved-from vector is only valid, not surely empty; clearing it lets boxes shown below add
    // new messages to an empty report.
    messages_.clear();
    for (const MessageBoxRequest& message : messages) ShowMessageBox(message);
}
