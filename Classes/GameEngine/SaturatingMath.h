#pragma once
#include <cstdint>
#include <limits>

// Arithmetic on configured and saved numbers (scores, saved instants): a result beyond 64
// bits sticks at the limit instead of wrapping (or being undefined). Saved values come from
// the store and may hold anything.

inline int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t out;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

/// `a` minus `b`; a difference of saved instants is saturatingSub(later, earlier).
inline int64_t saturatingSub(int64_t a, int64_t b) {
    int64_t out;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int64_t saturatingMul(int64_t a, int64_t b) {
    int64_t out;
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return ((a < 0) != (b < 0)) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

/// `a` plus `b` for counts kept as int (a sum of saved counts): sticks at the int limits.
inline int saturatingAddInt(int a, int b) {
    int out;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

/// A double as int64, clamped to the range (NaN reads as 0).
inline int64_t clampToInt64(double value) {
    if (!(value == value)) return 0;
    if (value >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}
