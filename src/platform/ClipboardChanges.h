#pragma once

#include <QObject>

#include "platform/SessionServices.h"

// Tells whoever follows the clipboard that its content changed, whichever Clipboard is
// installed: commands that depend on it follow this instead of looking again and again.
class ClipboardChanges final : public QObject {
    Q_OBJECT

public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    // The session's one.
    static ClipboardChanges& Current();

    void Tell() { emit Changed(); }

signals:
    void Changed();
};
