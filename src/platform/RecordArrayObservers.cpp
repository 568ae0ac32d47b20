/*
 * Keeps one array's observers in a single word: zero for none, the observer's own address for one,
 * or the address of a heap list with the low tag bit set for two or more. Add turns the lone
 * observer into a two-entry list, Remove turns a list of one back into the lone pointer, and Clear
 * frees any list.
 */
#include "platform/RecordArrayObservers.h"

#include <algorithm>

#include "platform/RecordArray.h"

bool RecordArrayObservers::Contains(const RecordArrayObserver* observer) const {
    if (const auto* many = Many()) {
        return std::find(many->begin(), many->end(), observer) != many->end();
    }
    return observer && Single() == observer;
}

void RecordArrayObservers::Add(RecordArrayObserver* observer) {
    static_assert(alignof(RecordArrayObserver) > kListTag, "the tag needs a free low bit");
    // Checked first, so an observer never appears twice and removing one of two always leaves
    // exactly one.
    if (!observer || Contains(observer)) return;
    if (IsEmpty()) {
        word_ = reinterpret_cast<std::uintptr_t>(observer);
    } else if (auto* many = Many()) {
        many->push_back(observer);
    } else {
        word_ = reinterpret_cast<std::uintptr_t>(
                    new std::vector<RecordArrayObserver*>{Single(), observer}) |
                kListTag;
    }
}

void RecordArrayObservers::Remove(const RecordArrayObserver* observer) {
    auto* many = Many();
    if (!many) {
        if (observer && Single() == observer) word_ = 0;
        return;
    }
    // An observer not in the list changes nothing here.
    many->erase(std::remove(many->begin(), many->end(), observer), many->end());
    // Back to the one kept in place.
    if (many->size() == 1) {
        RecordArrayObserver* last = many->front();
        delete many;
        word_ = reinterpret_cast<std::uintptr_t>(last);
    }
}

std::vector<RecordArrayObserver*> RecordArrayObservers::List() const {
    if (const auto* many = Many()) return *many;
    if (IsEmpty()) return {};
    return {Single()};
}

std::vector<RecordArrayObserver*> RecordArrayObservers::TakeAll() {
    // Copied before Clear, which frees the list the copy is read from.
    std::vector<RecordArrayObserver*> all = List();
    Clear();
    return all;
}

void RecordArrayObservers::Clear() noexcept {
    delete Many();
    word_ = 0;
}
