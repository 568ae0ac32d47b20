#pragma once

#include <QString>
#include <QStringView>
#include <vector>

#include "platform/HashSlots.h"

// One shared QString for each distinct short text met: a reader of a large file hands the same
// names (connectors, pins, colours) to thousands of cells, each of which would otherwise make a
// text of its own. Only short texts are kept, up to a bounded number; the rest are made each
// time.
class TextPool {
public:
    QString Intern(QStringView text);

    // Texts longer than this are not kept.
    static constexpr qsizetype kMaxKeptLength = 32;

private:
    HashSlots slots_;
    std::vector<QString> texts_;  // by number - 1
};
