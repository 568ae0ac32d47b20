#pragma once

#include <vector>

#include "model/CFieldDef.h"

// A table's FieldDefs: item k (from 1) defines column k - 1. Only the editable columns have a
// definition; asking for any other item answers nullptr. The definitions belong to the table's
// kind, made once and shared by every table of it: a document makes thousands of tables.
class FieldDefList {
public:
    // The definitions of one table kind, in column order.
    using Kind = std::vector<CFieldDef>;

    const CFieldDef* Item(int k) const {
        return kind_ && k >= 1 && k <= Count() ? &(*kind_)[std::size_t(k - 1)] : nullptr;
    }
    int Count() const { return kind_ ? int(kind_->size()) : 0; }
    // Takes the kind's definitions; they outlive every table (a function-static per kind).
    void Share(const Kind& kind) { kind_ = &kind; }
    // Lets the definitions go: the list is empty from now on.
    void Clear() { kind_ = nullptr; }

private:
    const Kind* kind_ = nullptr;
};
