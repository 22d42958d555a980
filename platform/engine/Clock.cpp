/*
 * Answers "what time is it" from one of two sources: a fixed time, which wins while gFixed is set,
 * or a following clock derived from the system time. The following clock is the plain system time
 * until anchorRate sets an anchor and a scale; after that followingNowMs computes each reading
 * from them under gRateMutex. Fixing and releasing the clock leaves the rate untouched, so a
 * released clock continues at the rate set before.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {
std::atomic<bool> gFixed{false};
std::atomic<int64_t> gFixedNow{0};

// A following clock shows anchorShown + (system - anchorSystem) * scale, in milliseconds.
struct Rate {
    double scale = 1.0;
    int64_t anchorSystemMs = 0;
    int64_t anchorShownMs = 0;
    // The latest time shown: a system clock set back must not take the game back in time.
    int64_t latestShownMs = 0;
};
std::mutex gRateMutex;
Rate gRate;
// Lets readers of an unscaled clock skip the mutex.
std::atomic<bool> gScaled{false};
std::atomic<int64_t (*)()> gSystemSource{nullptr};

int64_t systemNowMs() {
    if (auto source = gSystemSource.load()) return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t withinShownRange(int64_t ms) { return std::clamp<int64_t>(ms, 0, Clock::kLatestMilliseconds); }

int64_t followingNowMs() {
    const int64_t system = systemNowMs();
    if (!gScaled.load()) return system;
    std::lock_guard<std::mutex> lock(gRateMutex);
    // Both terms are in range (the anchor is clamped, the scale bounded), but the elapsed
    // wall time can be anything after the system clock jumps.
    const double elapsed = static_cast<double>(system - gRate.anchorSystemMs) * gRate.scale;
    // At scale 60, 2000 ms after the anchor, elapsed is 120000, so an anchor of 1000 shows 121000.
    const double shown = static_cast<double>(gRate.anchorShownMs) + elapsed;
    // The limits are checked while the value is still a double, because casting one outside the
    // int64_t range is undefined.
    const int64_t ms = shown <= 0.0 ? 0
                       : shown >= static_cast<double>(Clock::kLatestMilliseconds) ? Clock::kLatestMilliseconds
                                                                                  : static_cast<int64_t>(shown);
    gRate.latestShownMs = std::max(gRate.latestShownMs, ms);
    return gRate.latestShownMs;
}

// Rounds towards minus infinity, where plain division would round towards zero: -1 ms gives -1 and
// -1500 ms gives -2.
int64_t floorSeconds(int64_t ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); }
}  // namespace

int64_t Clock::now() { return gFixed.load() ? gFixedNow.load() : floorSeconds(followingNowMs()); }

void Clock::setNow(int64_t epochSeconds) {
    // The value goes in before the flag, so a reader that sees gFixed set does not pick up the
    // time from before this call.
    gFixedNow.store(epochSeconds);
    gFixed.store(true);
}

void Clock::advance(int64_t seconds) {
    int64_t moved;
    if (__builtin_add_overflow(now(), seconds, &moved))
        moved = seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    setNow(moved);
}

void Clock::useSystemTime() { gFixed.store(false); }

namespace {
// Anchors a following clock at `shownMs` now, running `factor` times as fast from here.
bool anchorRate(double factor, int64_t shownMs) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(factor > 0.0) || !std::isfinite(factor)) {
        Log::print("Clock: time scale %g refused; it must be a positive number.", factor);
        return false;
    }
    if (factor > Clock::kMaxTimeScale) {
        Log::print("Clock: time scale %g refused; it is at most %g.", factor, Clock::kMaxTimeScale);
        return false;
    }
    std::lock_guard<std::mutex> lock(gRateMutex);
    gRate.anchorSystemMs = systemNowMs();
    gRate.anchorShownMs = withinShownRange(shownMs);
    // Restarting the high-water mark here lets setTimeScaleFrom move the clock to an earlier time
    // than it last showed.
    gRate.latestShownMs = gRate.anchorShownMs;
    gRate.scale = factor;
    gScaled.store(true);
    return true;
}
}  // namespace

// The current reading is taken as an argument, before anchorRate locks gRateMutex; followingNowMs
// may lock the same non-recursive mutex, so calling it under the lock would deadlock.
bool Clock::setTimeScale(double factor) { return anchorRate(factor, followingNowMs()); }

bool Clock::setTimeScaleFrom(double factor, int64_t shownMilliseconds) { return anchorRate(factor, shownMilliseconds); }

int64_t Clock::systemMilliseconds() { return systemNowMs(); }

void Clock::setSystemSourceForTests(int64_t (*source)()) { gSystemSource.store(source); }

void Clock::useSystemRate() {
    std::lock_guard<std::mutex> lock(gRateMutex);
    // With scale 1 and both anchors 0 the formula yields the system time itself, so a reader
    // already past the gScaled check still gets a sound value.
    gRate = Rate{};
    gScaled.store(false);
}

double Clock::timeScale() {
    std::lock_guard<std::mutex> lock(gRateMutex);
    return gRate.scale;
}

double Clock::parseTimeScale(const char* text) {
    if (!text || !*text) return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole text must be a number: "60x" leaves end on the x and gives 0. The upper limit is
    // checked in anchorRate, not here.
    if (end == text || *end != '\0' || !std::isfinite(value) || value <= 0.0) return 0.0;
    return value;
}

std::tm Clock::localTime() { return localTime(now()); }

std::tm Clock::localTime(int64_t epochSeconds) {
    std::tm result{};
    const time_t t = static_cast<time_t>(epochSeconds);
    localtime_r(&t, &result);
    return result;
}

}  // namespace engine
