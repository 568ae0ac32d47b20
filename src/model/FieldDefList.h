#pragma once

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
    // Removes the first item until the list is empty.
    void Clear() {
        while (!items_.empty()) items_.erase(items_.begin());
    }

private:
    std::vector<std::unique_ptr<CFieldDef>> items_;
};
