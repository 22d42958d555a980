#pragma once
#include <cstdint>

struct SmartTime;

/// Receives what the time keeping measured, on the main thread.
class TimeUpdateListener {
public:
    virtual ~TimeUpdateListener() = default;
    /// The current time was updated (every update except going to the background).
    virtual void onTimeUpdated(const SmartTime& time) = 0;
    /// Seconds spent in the background, measured on coming back.
    virtual void onSleepTime(int64_t seconds) = 0;
};
