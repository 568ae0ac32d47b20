#pragma once

// Why a conversion failed. None means it worked.
enum class VariantError {
    None = 0,
    TypeMismatch,      // a text that is no number, a date that cannot be read
    Overflow,          // the value lies outside the target type's range
    InvalidUseOfNull,  // Null converted to anything but Variant
};

// Sets *error when the caller asked for it.
inline void SetVariantError(VariantError* error, VariantError value) {
    if (error) *error = value;
}
