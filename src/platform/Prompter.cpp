/*
 * Routes every message box and beep through the session's current Prompter, with a silent fallback
 * that answers the default button when no prompter is installed. The static helpers map a button
 * set and a position counted from 1 to the result that button gives. MsgBox builds a request with
 * a resolved title and default button. ShowMessageBox shows it with the busy pointer paused and
 * the box counted by PromptsUp, its text and title passed through ShownName.
 */
#include "platform/Prompter.h"

#include "platform/BusyCursor.h"
#include "platform/NativeName.h"
#include "platform/PromptsUp.h"

namespace {

class FallbackPrompter : public Prompter {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        int position = request.defaultButton;
        // A default out of range falls back on the first button; for example, default 3 with YesNo
        // answers Yes.
        if (position < 1 || position > ButtonCount(request.buttons)) position = 1;
        return ButtonAt(request.buttons, position);
    }
    void Beep() override {}
};

}  // namespace

template <>
Prompter& CurrentService<Prompter>::StandIn() {
    return SessionServices::Current().Own<FallbackPrompter>();
}

int Prompter::ButtonCount(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OKOnly:
            return 1;
        case MsgButtons::OKCancel:
        case MsgButtons::YesNo:
        case MsgButtons::RetryCancel:
            return 2;
        case MsgButtons::AbortRetryIgnore:
        case MsgButtons::YesNoCancel:
            return 3;
    }
    // A value outside the enum counts as one button.
    return 1;
}

MsgResult Prompter::ButtonAt(MsgButtons buttons, int position) {
    // Rows follow the enum values 0 to 5; the columns past a set's own buttons repeat one of its
    // buttons and are never reached, because the position is clamped to ButtonCount.
    static const MsgResult kSets[6][3] = {
        {MsgResult::OK, MsgResult::OK, MsgResult::OK},
        {MsgResult::OK, MsgResult::Cancel, MsgResult::Cancel},
        {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore},
        {MsgResult::Yes, MsgResult::No, MsgResult::Cancel},
        {MsgResult::Yes, MsgResult::No, MsgResult::No},
        {MsgResult::Retry, MsgResult::Cancel, MsgResult::Cancel},
    };
    const int set = static_cast<int>(buttons);
    // A cast value outside the six sets answers OK.
    if (set < 0 || set > 5) return MsgResult::OK;
    // For example, RetryCancel at position 3 becomes position 1 and answers Retry.
    if (position < 1 || position > ButtonCount(buttons)) position = 1;
    return kSets[set][position - 1];
}

bool Prompter::HasButton(MsgButtons buttons, MsgResult button) {
    for (int i = 1; i <= ButtonCount(buttons); ++i) {
        if (ButtonAt(buttons, i) == button) return true;
    }
    return false;
}

std::optional<MsgResult> Prompter::EscapeAnswer(MsgButtons buttons) {
    if (buttons == MsgButtons::OKOnly) return MsgResult::OK;
    // YesNo and AbortRetryIgnore have no Cancel, so they have no escape answer.
    if (HasButton(buttons, MsgResult::Cancel)) return MsgResult::Cancel;
    return std::nullopt;
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 int defaultButton) {
    MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.title = title.isEmpty() ? Prompter::DefaultTitle() : title;
    request.defaultButton =
        (defaultButton >= 1 && defaultButton <= Prompter::ButtonCount(buttons)) ? defaultButton : 1;
    return ShowMessageBox(request);
}

MsgResult ShowMessageBox(const MessageBoxRequest& request) {
    // Both guards last until the prompter returns: the pointer stays normal and PromptsUp::Any
    // reports a box up for the whole time.
    const BusyCursor::Pause normalPointer;
    const PromptsUp up;
    // A file name's bytes that are no UTF-8 read as U+FFFD, as the file dialogs show them.
    MessageBoxRequest shown = request;
    shown.text = ShownName(request.text);
    shown.title = ShownName(request.title);
    return Prompter::Current().ShowMessage(shown);
}

QString CutForBox(const QString& text, qsizetype most) {
    if (text.size() <= most) return text;
    qsizetype keep = most;
    // Never split a surrogate pair.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
    // The result can be up to three characters longer than most.
    return text.left(keep) + QStringLiteral("...");
}

void Beep() { Prompter::Current().Beep(); }
