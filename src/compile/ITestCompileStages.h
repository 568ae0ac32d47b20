#pragma once

#include <QString>

class MessageReport;

// Where a test compile reports its stages, handed to it by the command that runs it (through
// CompileSource::ReportStagesTo): each stage's text, the progress of the new sequence, and the
// messages of a stage that ends before the next begins. Whatever shows them is the command's.
class ITestCompileStages {
public:
    virtual ~ITestCompileStages() = default;

    // A stage's text.
    virtual void Show(const QString& text) = 0;
    // A stage's text with a progress bar at 0 of 0..`maximum`.
    virtual void StartProgress(const QString& text, int maximum) = 0;
    virtual void SetProgress(int value) = 0;
    // The messages of the stage that ends, shown before the next stage's text and taken out of
    // `told`; what is left in `told` the caller shows.
    virtual void Tell(MessageReport& told) = 0;

    // Stages reported to no one: the messages stay in `told`.
    static ITestCompileStages& None();
};
