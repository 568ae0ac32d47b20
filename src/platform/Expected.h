#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/Failure.h"

// What a function of the core gives back: its value, or the Failure that says why there is
// none. A success costs what its value costs and allocates nothing; the failure is held apart
// and made only when there is one. Expected<void> is a success with no value (Success()), or a
// failure.
template <typename T>
class [[nodiscard]] Expected {
    static constexpr bool kHasValue = !std::is_void_v<T>;
    using Stored = std::conditional_t<kHasValue, T, std::monostate>;

public:
    Expected() requires(!kHasValue) : value_(std::in_place) {}
    Expected(const Stored& value) requires kHasValue : value_(value) {}
    Expected(Stored&& value) requires kHasValue : value_(std::move(value)) {}
    Expected(const Failure& failure) : failure_(std::make_unique<Failure>(failure)) {}
    Expected(Failure&& failure) : failure_(std::make_unique<Failure>(std::move(failure))) {}
    Expected(const Expected& other)
        : value_(other.value_),
          failure_(other.failure_ ? std::make_unique<Failure>(*other.failure_) : nullptr) {}
    Expected(Expected&&) noexcept = default;
    Expected& operator=(const Expected& other) {
        if (this != &other) *this = Expected(other);
        return *this;
    }
    Expected& operator=(Expected&&) noexcept = default;

    bool Ok() const { return !failure_; }
    explicit operator bool() const { return Ok(); }

    // The value; call only on a success.
    const Stored& Value() const& requires kHasValue { return *value_; }
    Stored& Value() & requires kHasValue { return *value_; }
    Stored&& Value() && requires kHasValue { return std::move(*value_); }
    const Stored& operator*() const& requires kHasValue { return *value_; }
    Stored& operator*() & requires kHasValue { return *value_; }
    const Stored* operator->() const requires kHasValue { return &*value_; }
    Stored* operator->() requires kHasValue { return &*value_; }
    // The value, or `fallback` on a failure.
    Stored ValueOr(Stored fallback) const& requires kHasValue {
        return Ok() ? *value_ : std::move(fallback);
    }

    // The failure; call only when !Ok().
    const Failure& Error() const { return *failure_; }

private:
    std::optional<Stored> value_;
    std::unique_ptr<Failure> failure_;
};

// A success of Expected<void>, where a bare `{}` would read as nothing.
inline Expected<void> Success() { return {}; }
