#pragma once
#include <cstdint>
#include <ctime>

namespace engine {

/// The game's single source of "now". Every wall-clock reading goes through here so tests
/// can fix and move time, and testers can let it run faster than the wall clock; nothing
/// else calls time() directly.
class Clock {
public:
    /// Seconds since the epoch: the fixed test time when set, else the system clock.
    /// Any thread.
    static int64_t now();

    /// Fixes the clock at `epochSeconds` until useSystemTime(). Any thread.
    static void setNow(int64_t epochSeconds);

    /// Moves the clock by `seconds` (saturating at the 64-bit limits); when it follows the
    /// system clock it is first fixed at the current system time. Any thread.
    static void advance(int64_t seconds);

    /// Releases the clock back to the system time (at the current rate). Any thread.
    static void useSystemTime();

    /// The largest time scale. At a million a frame of 1/60 s is four and a half hours of
    /// game time and the story's longest delay (15 hours) passes in four frames, so a larger
    /// scale shows a tester nothing more; and a hundred years of wall time at this scale
    /// still lies well inside the 64-bit milliseconds the clock counts in.
    static constexpr double kMaxTimeScale = 1e6;
    /// The latest time a following clock shows: the end of the year 9999, the last one whose
    /// local stamps keep their 14 digits (milliseconds since the epoch).
    static constexpr int64_t kLatestMilliseconds = 253402300799999;

    /// From now on, a following clock runs `factor` times as fast as the system clock,
    /// starting from the time it shows at this call (so nothing jumps). A factor of 1 is
    /// the plain system time again from that point; factors below 1 are allowed, 0 or less,
    /// above kMaxTimeScale or not a number is refused with a log line. A scaled clock never
    /// runs backwards (a system clock set back holds it where it was) and stays between the
    /// epoch and kLatestMilliseconds. A fixed clock stays fixed. Any thread.
    static bool setTimeScale(double factor);
    /// Like setTimeScale, but the following clock shows `shownMilliseconds` (since the
    /// epoch) at this call: a tester's faster clock picking up where an earlier run left
    /// it. Any thread.
    static bool setTimeScaleFrom(double factor, int64_t shownMilliseconds);
    /// The system clock in milliseconds since the epoch, whatever rate or fixed time the
    /// game's clock has (what a tester's timeline is anchored to). Any thread.
    static int64_t systemMilliseconds();
    /// Drops any rate and its head start: a following clock shows the plain system time
    /// again. Any thread.
    static void useSystemRate();
    /// Replaces the system clock's reading (milliseconds since the epoch) by `source`, so a
    /// test can move the "wall clock" under a faster clock without waiting for real time;
    /// nullptr reads the real system clock again. Tests only.
    static void setSystemSourceForTests(int64_t (*source)());
    /// The rate set by setTimeScale (1 at start).
    static double timeScale();
    /// Reads a rate from decimal text ("60", "2.5"); 0 for anything that is not a positive
    /// number (callers then keep the rate they have).
    static double parseTimeScale(const char* text);

    /// Local broken-down time of now() (localtime_r, so TZ decides the zone).
    static std::tm localTime();

    /// Local broken-down time of `epochSeconds`.
    static std::tm localTime(int64_t epochSeconds);
};

}  // namespace engine
