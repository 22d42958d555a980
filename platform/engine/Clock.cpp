/*
 * Returns system time, or a settable value while gFixed is true. Both variables are atomic, so
 * other threads can read the time while it is being moved.
 */
#include "engine/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
std::atomic<bool> gFixed{false};
std::atomic<int64_t> gFixedNow{0};

int64_t systemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t Clock::now() { return gFixed.load() ? gFixedNow.load() : systemNow(); }

void Clock::setNow(int64_t epochSeconds) {
    // Stored before the flag, so a reader that sees the flag also sees this time and not an older
    // one.
    gFixedNow.store(epochSeconds);
    gFixed.store(true);
}

void Clock::advance(int64_t seconds) { setNow(now() + seconds); }

void Clock::useSystemTime() { gFixed.store(false); }

std::tm Clock::localTime() { return localTime(now()); }

std::tm Clock::localTime(int64_t epochSeconds) {
    std::tm result{};
    const time_t t = static_cast<time_t>(epochSeconds);
    localtime_r(&t, &result);
    return result;
}

}  // namespace engine
