#pragma once

#include <QStringList>
#include <functional>

#include "document/IDocumentShell.h"
#include "platform/SessionServices.h"

// The document shell without a screen: records what was asked of it.
class HeadlessDocumentShell : public IDocumentShell {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Document;
    // "Progress:<caption>:<maximum>",
    // "ProgressValue:<n>", "ProgressClose", "Timer:on", "Timer:off", "FileSettings"
    QStringList Calls;
    // Runs while the File Settings window would be up (tests look at the state then).
    std::function<void()> OnFileSettings;

    void ShowProgress(const QString& caption, int maximum) override;
    void SetProgressValue(int value) override;
    void CloseProgress() override;
    void SetTimerEnabled(bool enabled) override;
    void ShowFileSettings() override;

    // The headless shell that Current() answers while none is installed (the session's).
    static HeadlessDocumentShell& Instance();
};
