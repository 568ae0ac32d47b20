#pragma once

#include <QString>

#include "platform/SessionServices.h"

class MessageReport;
class QWidget;

// Where the test compile shows its stages: the shell's processing window. The test compile
// opens it, writes each stage's text and the progress of the new sequence into it, and closes it
// whatever way it ends. Without one installed the stages show nowhere.
class ITestCompileStages : public CurrentService<ITestCompileStages> {
public:
    virtual ~ITestCompileStages() = default;

    // Opens the window over `owner`, or keeps the one open.
    virtual void Open(QWidget* owner) = 0;
    virtual void Close() = 0;
    // A stage's text (the window opened first when none is).
    virtual void Show(const QString& text) = 0;
    // A stage's text with a progress bar at 0 of 0..`maximum`, when the window is open.
    virtual void StartProgress(const QString& text, int maximum) = 0;
    virtual void SetProgress(int value) = 0;
    // The messages of the stage that ends, shown over the window before the next stage's text
    // and taken out of `told`. Without a window they stay in `told`, for the caller to show.
    virtual void Tell(MessageReport& told) = 0;
};

// The stage texts go to the installed window (one is opened when none is).
inline void ShowStage(const QString& text) { ITestCompileStages::Current().Show(text); }
