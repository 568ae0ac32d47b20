#pragma once

#include <QString>
#include <optional>

#include "platform/SessionServices.h"

// The system clipboard's plain text. The program installs the one over QClipboard; until one
// is installed (headless code, tests) the session's in-memory clipboard answers. Each tells
// ClipboardChanges when its content changes.
class Clipboard : public CurrentService<Clipboard> {
public:
    virtual ~Clipboard() = default;
    // The clipboard's text ("" when it holds none); nullopt when it cannot be read.
    virtual std::optional<QString> Text() = 0;
    virtual void SetText(const QString& text) = 0;
};
template <>
Clipboard& CurrentService<Clipboard>::StandIn();
