#pragma once

#include <QStringList>
#include <functional>

#include "document/IDocumentShell.h"

// The document shell without a screen: records what was asked of it. Cutting the tabs also
// cuts the headless main window's tab list, so that the model's headless window stays in step.
class HeadlessDocumentShell : public IDocumentShell {
public:
    QString Caption;
    int ResetCount = 0;
    int CutTabsCount = 0;
    int MenuUpperBound = 0;  // items of mnuMainNetlist beyond MAIN
    // "Caption:<text>", "Reset", "CutTabs", "UnloadMenu:<n>", "Progress:<caption>:<maximum>",
    // "ProgressValue:<n>", "ProgressClose", "Timer:on", "Timer:off", "FileSettings"
    QStringList Calls;
    // Runs while the File Settings window would be up (tests look at the state then).
    std::function<void()> OnFileSettings;

    void SetCaption(const QString& caption) override;
    void ResetMainWindow() override;
    void CutTabsToOne() override;
    int NetlistMenuUpperBound() const override { return MenuUpperBound; }
    void UnloadNetlistMenuItem(int index) override;
    void ShowProgress(const QString& caption, int maximum) override;
    void SetProgressValue(int value) override;
    void CloseProgress() override;
    void SetTimerEnabled(bool enabled) override;
    void ShowFileSettings() override;

    // The headless shell that Current() answers while none is installed (the shared state's).
    static HeadlessDocumentShell& Instance();
};
