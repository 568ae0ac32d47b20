#pragma once

#include "platform/Clipboard.h"

// The system clipboard through QClipboard.
class QtClipboard final : public Clipboard {
public:
    std::optional<QString> Text() override;
    void SetText(const QString& text) override;
};
