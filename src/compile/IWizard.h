#pragma once

// What the compile and download windows need of the wizard: its result flags, its Next
#include "platform/SessionServices.h"

// What the compile and download windows need of the wizard: its result flags, its Next
// button, the focus, and its place beside the main window (in twips). The wizard window
// installs itself while it runs; without a wizard Installed() is null.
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
    // Whether the wizard runs now (frmWizard::WizardMode).
    virtual bool InWizardMode() const = 0;
};
