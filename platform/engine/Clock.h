#pragma once
#include <cstdint>
#include <ctime>

namespace engine {

/// The game's single source of "now". Every wall-clock reading goes through here so tests
/// can fix and move time; nothing else calls time() directly.
class Clock {
public:
    /// Seconds since the epoch: the fixed test time when set, else the system clock.
    /// Any thread.
    static int64_t now();

    /// Fixes the clock at `epochSeconds` until useSystemTime(). Any thread.
    static void setNow(int64_t epochSeconds);

    /// Moves the clock by `seconds`; when it follows the system clock it is first fixed at
    /// the current system time. Any thread.
    static void advance(int64_t seconds);

    /// Releases the clock back to the system time. Any thread.
    static void useSystemTime();

    /// Local broken-down time of now() (localtime_r, so TZ decides the zone).
    static std::tm localTime();

    /// Local broken-down time of `epochSeconds`.
    static std::tm localTime(int64_t epochSeconds);
};

}  // namespace engine
