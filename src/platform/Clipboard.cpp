#include "platform/Clipboard.h"

namespace {

class MemoryClipboard final : public Clipboard {
public:
    std::optional<QString> Text() override { return text_; }
    void SetText(const QString& text) override { text_ = text; }

private:
    QString text_;
};

}  // namespace

template <>
Clipboard& CurrentService<Clipboard>::StandIn() {
    return SessionServices::Current().Own<MemoryClipboard>();
}
