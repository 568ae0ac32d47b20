#pragma once

#include "platform/SessionServices.h"

// What the compile and download windows need of the wizard: its result flags, its Next
// button, the focus, and its place beside the main window (in twips). The command that opens the
// wizard window installs it, and it leaves as it unloads; without a wizard Installed() is null.
class IWizard : public CurrentService<IWizard> {
public:
    virtual ~IWizard() = default;

    virtual void SetCompileOK(bool value) = 0;
    virtual void SetDownloadOK(bool value) = 0;
    virtual void SetDownloadFinished(bool value) = 0;
    // Runs the Next button.
    virtual void Next() = 0;
    virtual void TakeFocus() = 0;
    virtual double LeftTwips() const = 0;
    virtual double WidthTwips() const = 0;
    // Whether the wizard runs now (from its load to its unload).
    virtual bool InWizardMode() const = 0;

    // The wizard while it runs (wizard mode): the one way to ask. Null when none is installed
    // or it does not run.
    static IWizard* Running() {
        IWizard* wizard = Installed();
        return wizard && wizard->InWizardMode() ? wizard : nullptr;
    }
};
