/*
 * Supplies the clipboard that answers while none is installed: a session-owned in-memory text
 * whose every SetText tells ClipboardChanges.
 */
#include "platform/Clipboard.h"

#include "platform/ClipboardChanges.h"

namespace {

class MemoryClipboard final : public Clipboard {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    // Before any SetText this gives an empty string, never nullopt.
    std::optional<QString> Text() override { return text_; }
    void SetText(const QString& text) override {
        text_ = text;
        ClipboardChanges::Current().Tell();
    }

private:
    QString text_;
};

}  // namespace

template <>
Clipboard& CurrentService<Clipboard>::StandIn() {
    return SessionServices::Current().Own<MemoryClipboard>();
}
