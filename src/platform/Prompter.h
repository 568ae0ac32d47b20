#pragma once

#include <QString>
#include <optional>

#include "platform/SessionServices.h"

// Buttons of a message box (the classic sets).
enum class MsgButtons {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
// The icon of a message box.
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
// The button pressed, numbered as the classic message box numbered them.
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// One message box as shown.
struct MessageBoxRequest {
    QString text;
    MsgButtons buttons = MsgButtons::OKOnly;
    MsgIcon icon = MsgIcon::None;
    QString title;          // already resolved: never empty ("VORN-QEX" when none was given)
    int defaultButton = 1;  // 1..3, the button that Enter presses
};

// Every message box and beep of the program goes through the current Prompter. The program
// installs the Qt-dialog one at start-up; tests install a scripted one. Before one is installed
// a silent stand-in answers the box's default button.
class Prompter : public CurrentService<Prompter> {
public:
    virtual ~Prompter() = default;
    virtual MsgResult ShowMessage(const MessageBoxRequest& request) = 0;
    virtual void Beep() = 0;

    // The title used for a box shown without one.
    static QString DefaultTitle() { return QStringLiteral("VORN-QEX"); }
    // The buttons of a set, in display order.
    static int ButtonCount(MsgButtons buttons);
    static MsgResult ButtonAt(MsgButtons buttons, int position);  // position 1..ButtonCount
    static bool HasButton(MsgButtons buttons, MsgResult button);
    // The answer Escape / closing the box gives: Cancel where present, OK for OKOnly; nullopt
    // when the set offers no way out (YesNo, AbortRetryIgnore).
    static std::optional<MsgResult> EscapeAnswer(MsgButtons buttons);
};
template <>
Prompter& CurrentService<Prompter>::StandIn();

// A box as asked, through the current prompter; the hourglass is down while it is up.
MsgResult ShowMessageBox(const MessageBoxRequest& request);

// The classic calls, through the current prompter (the hourglass down meanwhile, as above).
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OKOnly,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                 int defaultButton = 1);
void Beep();
// Outside text (a line of a file, a name from it) as a box shows it: at most `most` characters,
// "..." marking a cut, so that a huge line cannot become the whole box.
QString CutForBox(const QString& text, qsizetype most = 300);

// Installs a prompter for the lifetime of the guard and restores the previous one after.
using ScopedPrompter = ScopedService<Prompter>;
