/*
 * Answers message boxes from a queue of steps and records each box shown, with its answer and
 * whether the hourglass was up. ExpectMessage appends steps. ShowMessage takes the front step for
 * each box and checks the text, icon and title against it, and checks that the answer is one of
 * the box's buttons. Each mismatch is a separate failure, but the box still gets the scripted
 * answer. Finish reports the steps left over and returns every failure kept in ScriptFailures.
 */
#include "ScriptedPrompter.h"

#include "HourglassProbe.h"

namespace {

// A box's buttons and icons by name, for the failure texts.
QString ButtonName(MsgResult button) {
    switch (button) {
        case MsgResult::OK:
            return QStringLiteral("OK");
        case MsgResult::Cancel:
            return QStringLiteral("Cancel");
        case MsgResult::Abort:
            return QStringLiteral("Abort");
        case MsgResult::Retry:
            return QStringLiteral("Retry");
        case MsgResult::Ignore:
            return QStringLiteral("Ignore");
        case MsgResult::Yes:
            return QStringLiteral("Yes");
        case MsgResult::No:
            return QStringLiteral("No");
    }
    // A value outside the listed enumerators gets an empty name.
    return QString();
}

QString IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None:
            return QStringLiteral("None");
        case MsgIcon::Critical:
            return QStringLiteral("Critical");
        case MsgIcon::Question:
            return QStringLiteral("Question");
        case MsgIcon::Exclamation:
            return QStringLiteral("Exclamation");
        case MsgIcon::Information:
            return QStringLiteral("Information");
    }
    return QString();
}

}  // namespace

ScriptedPrompter::ScriptedPrompter(FailureHandler onFailure) : failures_(std::move(onFailure)) {}

ScriptedPrompter& ScriptedPrompter::ExpectMessage(MsgResult answer, const QString& textContains,
                                                  std::optional<MsgIcon> icon,
                                                  const QString& title) {
    script_.push_back({answer, textContains, icon, title});
    return *this;
}

QString ScriptedPrompter::Describe(const Shown& box) {
    return QStringLiteral("message box [%1] \"%2\" (icon %3, %4 buttons)")
        .arg(box.title, box.text, IconName(box.icon))
        .arg(Prompter::ButtonCount(box.buttons));
}

MsgResult ScriptedPrompter::ShowMessage(const MessageBoxRequest& request) {
    Shown box;
    box.text = request.text;
    box.title = request.title;
    box.icon = request.icon;
    box.buttons = request.buttons;
    box.defaultButton = request.defaultButton;
    // The probe runs while the box is being answered. It records whether a busy guard lived, with
    // no pause holding it down, at the moment the box came up.
    box.hourglass = HourglassProbe::Showing();

    if (script_.empty()) {
        // Unexpected: answer the way out (Cancel/OK), else the default button.
        box.answer = EscapeAnswer(request.buttons)
                         .value_or(ButtonAt(request.buttons, request.defaultButton));
        box.expected = false;
        // The box is recorded before Fail, so a handler that stops the test still finds it in
        // Boxes().
        shown_.push_back(box);
        Fail(QStringLiteral("Unexpected ") + Describe(box));
        return box.answer;
    }
    Step step = script_.front();
    // The step is used up before any check, so a box that fails to match still takes its place in
    // the script. For example, two scripted Yes answers with a mismatched first box leave one
    // step, not two.
    script_.pop_front();
    box.answer = step.answer;
    box.expected = true;
    shown_.push_back(box);
    // An empty textContains, like an empty title or a missing icon below, means no check for that
    // part.
    if (!step.textContains.isEmpty() && !request.text.contains(step.textContains)) {
        Fail(QStringLiteral("Expected a message box containing \"%1\", got ")
                 .arg(step.textContains) +
             Describe(box));
    }
    if (step.icon && *step.icon != request.icon) {
        Fail(QStringLiteral("Expected icon %1, got ").arg(IconName(*step.icon)) + Describe(box));
    }
    if (!step.title.isEmpty() && step.title != request.title) {
        Fail(QStringLiteral("Expected title \"%1\", got ").arg(step.title) + Describe(box));
    }
    // An answer that the box does not offer is still returned as scripted, after the failure.
    if (!HasButton(request.buttons, step.answer)) {
        Fail(QStringLiteral("Scripted answer %1 is not a button of ").arg(ButtonName(step.answer)) +
             Describe(box));
    }
    return box.answer;
}

QStringList ScriptedPrompter::Finish() {
    // Leftover steps are popped as they are reported, so a second Finish reports none of them
    // again.
    while (!script_.empty()) {
        const Step step = script_.front();
        script_.pop_front();
        Fail(QStringLiteral("Scripted answer %1 for a message box%2 was never used")
                 .arg(ButtonName(step.answer),
                      step.textContains.isEmpty()
                          ? QString()
                          : QStringLiteral(" containing \"%1\"").arg(step.textContains)));
    }
    return failures_.List();
}
