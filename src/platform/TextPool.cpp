#include "platform/TextPool.h"

namespace {
thread_local TextPool* activePool = nullptr;
}

TextPool::TextPool() : outer_(activePool) { activePool = this; }

TextPool::~TextPool() { activePool = outer_; }

TextPool* TextPool::Active() { return activePool; }

QString TextPool::Share(const QString& text) {
    const auto it = texts_.constFind(text);
    if (it != texts_.cend()) return *it;
    texts_.insert(text);
    return text;
}

void TextPool::Share(Variant& value) {
    if (!value.IsString()) return;
    const QString text = value.ToString();
    const auto it = texts_.constFind(text);
    if (it == texts_.cend()) {
        texts_.insert(text);
    } else if (!it->isSharedWith(text)) {
        value = Variant(*it);
    }
}
