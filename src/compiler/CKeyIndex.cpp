/*
 * Answers first-match queries by hashing records on the keys a query fixes. Query builds a bit
 * mask of fixed keys and a key string in key order. MapFor builds that mask's map on first use
 * from the field callback, keyed the same way, and Matches looks the key up. Every list holds
 * record indexes in ascending order, which FirstIn's binary search needs.
 */
#include "compiler/CKeyIndex.h"

#include <algorithm>

namespace wvcomp {

namespace {
// Shared empty result, so Matches can return a reference when nothing matches.
const std::vector<int> kNoMatches;
}

CKeyIndex::Query& CKeyIndex::Query::Text(std::string_view value) {
    if (!value.empty()) {
        // Parts are appended in ascending key position, the same order MapFor uses, so equal
        // values give equal keys.
        mask_ |= 1u << position_;
        AppendPart(key_, value);
    }
    ++position_;
    return *this;
}

CKeyIndex::Query& CKeyIndex::Query::Number(long long value) {
    if (value >= 0) {
        mask_ |= 1u << position_;
        AppendPart(key_, std::to_string(value));
    }
    ++position_;
    return *this;
}

CKeyIndex::Query& CKeyIndex::Query::Any() {
    ++position_;
    return *this;
}

// Length-prefixed, so no field text can run into the next one.
void CKeyIndex::AppendPart(std::string& key, std::string_view part) {
    // Two length bytes, low first: "ab" becomes 2, 0, 'a', 'b'.
    const auto n = static_cast<unsigned>(part.size());
    key.push_back(static_cast<char>(n & 0xFF));
    key.push_back(static_cast<char>((n >> 8) & 0xFF));
    key.append(part);
}

void CKeyIndex::Reset(int count, int keyCount, FieldFn field, FilterFn filter) {
    count_ = count < 0 ? 0 : count;
    keyCount_ = keyCount;
    field_ = std::move(field);
    filter_ = std::move(filter);
    maps_.clear();
    // One lazily built map per subset of keys, so 1 << keyCount slots.
    maps_.resize(std::size_t{1} << keyCount);
    all_.clear();
    allBuilt_ = false;
}

void CKeyIndex::Clear() { Reset(0, 0, {}, {}); }

CKeyIndex::Map& CKeyIndex::MapFor(unsigned mask) {
    auto& slot = maps_[mask];
    if (!slot) {
        slot = std::make_unique<Map>();
        std::string key;
        std::string part;
        for (int i = 0; i < count_; ++i) {
            if (filter_ && !filter_(i)) continue;
            key.clear();
            for (int k = 0; k < keyCount_; ++k) {
                if (!(mask & (1u << k))) continue;
                part.clear();
                field_(i, k, part);
                AppendPart(key, part);
            }
            (*slot)[key].push_back(i);
        }
    }
    return *slot;
}

const std::vector<int>& CKeyIndex::Matches(const Query& query) {
    if (count_ == 0) return kNoMatches;
    if (query.mask_ == 0) {
        if (!allBuilt_) {
            for (int i = 0; i < count_; ++i) {
                if (!filter_ || filter_(i)) all_.push_back(i);
            }
            allBuilt_ = true;
        }
        return all_;
    }
    // A query with more keys than the table sets a bit that no map covers.
    if (query.mask_ >= maps_.size()) return kNoMatches;
    Map& map = MapFor(query.mask_);
    auto it = map.find(query.key_);
    return it == map.end() ? kNoMatches : it->second;
}

int CKeyIndex::First(const Query& query, int start, int end, int exclude) {
    return FirstIn(Matches(query), start, end, exclude);
}

int CKeyIndex::FirstIn(const std::vector<int>& list, int start, int end, int exclude) {
    // Example: with list {3, 8, 12}, start 5, end 12 and exclude 8, the loop skips 8 and stops
    // before 12, giving -1.
    auto it = std::lower_bound(list.begin(), list.end(), start);
    for (; it != list.end() && *it < end; ++it) {
        if (*it != exclude) return *it;
    }
    return -1;
}

}  // namespace wvcomp
