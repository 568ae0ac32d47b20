#pragma once

#include "platform/Clipboard.h"

// The system clipboard through QClipboard.
class QtClipboard final : public Clipboard {
public:
    // Made after the application: QClipboard's changes, ours or another program's, are told
    // through ClipboardChanges from now on.
    QtClipboard();
    std::optional<QString> Text() override;
    void SetText(const QString& text) override;
};
