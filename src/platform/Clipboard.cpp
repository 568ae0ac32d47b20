#include "platform/Clipboard.h"

namespace {

class MemoryClipboard final : public Clipboard {
public:
    std::optional<QString> Text() override { return text_; }
    void SetText(const QString& text) override { text_ = text; }

private:
    QString text_;
};

MemoryClipboard g_memory;
Clipboard* g_current = nullptr;

}  // namespace

Clipboard* Clipboard::Current() { return g_current ? g_current : &g_memory; }

Clipboard* Clipboard::SetCurrent(Clipboard* clipboard) {
    Clipboard* previous = Current();
    g_current = clipboard;
    return previous;
}
