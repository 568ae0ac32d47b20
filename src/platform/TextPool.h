#pragma once

#include <QSet>
#include <QString>

#include "platform/Variant.h"

// Equal texts share one block of characters (Qt's implicit sharing) while a pool is active:
// reading a document fills hundreds of thousands of cells whose texts repeat (connector, pin
// and wire names, colours), and each would otherwise keep a block of its own.
//
// A pool is active on the thread that made it, for its lifetime; while it is, every text that
// RecordArray::Set stores goes through it. Nested pools: the innermost one is used, the outer
// one again once it ends. The cells keep their shared texts after the pool is gone.
class TextPool {
public:
    TextPool();
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // The active pool of this thread, or nullptr.
    static TextPool* Active();

    // The pooled text equal to `text` (the first one seen becomes the pooled one).
    QString Share(const QString& text);
    // A String value comes to hold the pooled text; other values stay as they are.
    void Share(Variant& value);

    qsizetype Count() const { return texts_.size(); }

private:
    QSet<QString> texts_;
    TextPool* outer_;
};
