#include "platform/TextPool.h"

#include <QHash>

namespace {

// The most texts kept: beyond this every further new text is made on its own.
constexpr std::size_t kMaxTexts = std::size_t(1) << 17;

}  // namespace

QString TextPool::Intern(QStringView text) {
    if (text.isEmpty() || text.size() > kMaxKeptLength) return text.toString();
    const std::uint32_t hash = std::uint32_t(qHash(text));
    const std::uint32_t number =
        slots_.Find(hash, [&](std::uint32_t n) { return texts_[n - 1] == text; });
    if (number != 0) return texts_[number - 1];
    if (texts_.size() >= kMaxTexts) return text.toString();
    texts_.push_back(text.toString());
    slots_.Insert(hash, std::uint32_t(texts_.size()));
    return texts_.back();
}
