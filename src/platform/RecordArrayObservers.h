#pragma once

#include <cstdint>
#include <vector>

class RecordArrayObserver;

// The observers of one RecordArray, in one word. A table's rows mostly have one observer (the
// table's own change report) and a document holds some hundred thousand tables, so that one is
// kept in place; a list is made only while there is a second (a window on the table).
class RecordArrayObservers {
public:
    RecordArrayObservers() = default;
    ~RecordArrayObservers() {
        if (Many()) Clear();
    }
    // Observers belong to the array object: a copy or a move of the rows takes none with it.
    RecordArrayObservers(const RecordArrayObservers&) = delete;
    RecordArrayObservers& operator=(const RecordArrayObservers&) = delete;

    bool IsEmpty() const { return word_ == 0; }
    // The observer when it is the only one, else nullptr.
    RecordArrayObserver* Single() const {
        return (word_ & kListTag) != 0 ? nullptr : reinterpret_cast<RecordArrayObserver*>(word_);
    }
    bool Contains(const RecordArrayObserver* observer) const;
    // Adds one not yet in (null and repeats are ignored).
    void Add(RecordArrayObserver* observer);
    void Remove(const RecordArrayObserver* observer);
    // All of them, in the order added.
    std::vector<RecordArrayObserver*> List() const;
    // All of them, in the order added, leaving none.
    std::vector<RecordArrayObserver*> TakeAll();

private:
    // Set in word_ when it holds a list rather than the one observer (objects are aligned, so
    // the low bit of an observer's address is free).
    static constexpr std::uintptr_t kListTag = 1;

    std::vector<RecordArrayObserver*>* Many() const {
        return (word_ & kListTag) != 0
                   ? reinterpret_cast<std::vector<RecordArrayObserver*>*>(word_ & ~kListTag)
                   : nullptr;
    }
    void Clear() noexcept;

    std::uintptr_t word_ = 0;  // 0, an observer, or a list | kListTag
};
