#include "document/HeadlessDocumentShell.h"

#include "model/HeadlessMainWindow.h"
#include "model/SharedState.h"

void HeadlessDocumentShell::SetCaption(const QString& caption) {
    Caption = caption;
    Calls << QStringLiteral("Caption:") + caption;
}

void HeadlessDocumentShell::ResetMainWindow() {
    ++ResetCount;
    Calls << QStringLiteral("Reset");
}

void HeadlessDocumentShell::CutTabsToOne() {
    ++CutTabsCount;
    Calls << QStringLiteral("CutTabs");
    QStringList& tabs = State().Headless().Tabs;
    while (tabs.size() > 1) tabs.removeLast();
}

void HeadlessDocumentShell::UnloadNetlistMenuItem(int index) {
    Calls << QStringLiteral("UnloadMenu:%1").arg(index);
    if (index == MenuUpperBound && MenuUpperBound > 0) --MenuUpperBound;
}

HeadlessDocumentShell& HeadlessDocumentShell::Instance() {
    static HeadlessDocumentShell shell;
    return shell;
}
