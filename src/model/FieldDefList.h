#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "model/CFieldDef.h"

// A table's FieldDefs: item k (from 1) defines column k - 1. Only the editable columns have a
// definition; asking for any other item answers nullptr.
class FieldDefList {
public:
    CFieldDef* Item(int k) const {
        return k >= 1 && k <= Count() ? items_[std::size_t(k - 1)].get() : nullptr;
    }
    int Count() const { return int(items_.size()); }
    void Add(std::unique_ptr<CFieldDef> def) { items_.push_back(std::move(def)); }
    // Room for `count` items: a table knows its columns when it is made, and a document makes
    // thousands of tables.
    void Reserve(int count) { items_.reserve(std::size_t(std::max(count, 0))); }
    // Destroys the items from the first to the last, then empties the list.
    void Clear() {
        for (std::unique_ptr<CFieldDef>& def : items_) def.reset();
        items_.clear();
    }

private:
    std::vector<std::unique_ptr<CFieldDef>> items_;
};
