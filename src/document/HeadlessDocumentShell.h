#pragma once

#include <QStringList>

#include "document/IDocumentShell.h"

// The document shell without a screen: records what was asked of it. Cutting the tabs also
// cuts the headless main window's tab list, so that the model's headless window stays in step.
class HeadlessDocumentShell : public IDocumentShell {
public:
    QString Caption;
    int ResetCount = 0;
    int CutTabsCount = 0;
    int MenuUpperBound = 0;  // items of mnuMainNetlist beyond MAIN
    QStringList Calls;       // "Caption:<text>", "Reset", "CutTabs", "UnloadMenu:<n>"

    void SetCaption(const QString& caption) override;
    void ResetMainWindow() override;
    void CutTabsToOne() override;
    int NetlistMenuUpperBound() const override { return MenuUpperBound; }
    void UnloadNetlistMenuItem(int index) override;

    // The headless shell that Current() answers while none is installed.
    static HeadlessDocumentShell& Instance();
};
