#pragma once
#include <cstdint>

/// A wall-clock instant broken down into its fields, with the same instant as the 14-digit
/// number YYYYMMDDhhmmss in `stamp`. All zeros when no valid time is known.
struct SmartTime {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int64_t stamp = 0;
};
