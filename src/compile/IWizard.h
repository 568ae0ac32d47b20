#pragma once

// What the compile and download windows need of the wizard: its result flags, its Next
// button, the focus, and its place beside the main window (in twips). The wizard window
// installs itself as the current one while it runs; without a wizard Current() is null.
class IWizard {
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

    static IWizard* Current() { return current_; }
    // Installs `wizard` (not owned; nullptr when the wizard ends). Answers the previous one.
    static IWizard* SetCurrent(IWizard* wizard) {
        IWizard* previous = current_;
        current_ = wizard;
        return previous;
    }

private:
    static inline IWizard* current_ = nullptr;
};
