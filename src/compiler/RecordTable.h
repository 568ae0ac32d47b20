#pragma once

// A compile table: records in arrival order with a signed 16-bit count. Storage grows with
// amortised cost; a table never holds more than 32,767 records.

#include <cstdint>
#include <new>
#include <vector>

namespace wvcomp {

template <class R>
class CRecordTable {
public:
    static constexpr int kMaxRecords = 32767;

    int16_t Count() const { return static_cast<int16_t>(records_.size()); }
    bool Empty() const { return records_.empty(); }

    R& operator[](int i) { return records_[static_cast<size_t>(i)]; }
    const R& operator[](int i) const { return records_[static_cast<size_t>(i)]; }

    // Appends one record; false when the table is full or memory runs out (table unchanged).
    bool Append(R&& record) {
        if (records_.size() >= static_cast<size_t>(kMaxRecords)) return false;
        try {
            records_.push_back(std::move(record));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    void Clear() {
        records_.clear();
        records_.shrink_to_fit();
    }

    // Direct access for phases that reorder a table (the sequential build reorders Wires).
    std::vector<R>& Records() { return records_; }
    const std::vector<R>& Records() const { return records_; }

    typename std::vector<R>::iterator begin() { return records_.begin(); }
    typename std::vector<R>::iterator end() { return records_.end(); }
    typename std::vector<R>::const_iterator begin() const { return records_.begin(); }
    typename std::vector<R>::const_iterator end() const { return records_.end(); }

private:
    std::vector<R> records_;
};

}  // namespace wvcomp
