/*
 * Stands in for the wizard that the compile and download windows report to. Each setter keeps the
 * last flag it was given, Next and TakeFocus only count their calls, and position, width and
 * wizard mode answer from fields a test may set.
 */
#pragma once

#include "compile/windows/IWizard.h"

// A wizard that records what the compile and download windows tell it.
struct WizardDouble : IWizard {
    void SetCompileOK(bool v) override { compileOK = v; }
    void SetDownloadOK(bool v) override { downloadOK = v; }
    void SetDownloadFinished(bool v) override { downloadFinished = v; }
    void Next() override { ++nexts; }
    void TakeFocus() override { ++focus; }
    double LeftTwips() const override { return left; }
    double WidthTwips() const override { return width; }
    bool InWizardMode() const override { return wizardMode; }

    bool compileOK = false;
    bool downloadOK = false;
    bool downloadFinished = false;
    int nexts = 0;
    int focus = 0;
    double left = 0;
    double width = 4000;
    bool wizardMode = true;
};
