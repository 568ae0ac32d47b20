#pragma once

#include <cstdint>

// A yes/no value that a document stores as a 16-bit number. Any nonzero number reads as yes;
// the number read from a file is written back as it was (a stored 1 stays 1), and a value set
// by the program is stored as -1 (yes) or 0 (no).
class StoredBool {
public:
    StoredBool() = default;
    StoredBool(bool value) : stored_(value ? -1 : 0) {}

    static StoredBool FromStored(int16_t stored) {
        StoredBool b;
        b.stored_ = stored;
        return b;
    }

    operator bool() const { return stored_ != 0; }
    int16_t Stored() const { return stored_; }

private:
    int16_t stored_ = 0;
};
