#include "engine/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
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
};
std::mutex gRateMutex;
Rate gRate;
std::atomic<bool> gScaled{false};
std::atomic<int64_t (*)()> gSystemSource{nullptr};

int64_t systemNowMs() {
    if (auto source = gSystemSource.load()) return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t followingNowMs() {
    const int64_t system = systemNowMs();
    if (!gScaled.load()) return system;
    std::lock_guard<std::mutex> lock(gRateMutex);
    const double elapsed = static_cast<double>(system - gRate.anchorSystemMs) * gRate.scale;
    return gRate.anchorShownMs + static_cast<int64_t>(elapsed);
}

int64_t floorSeconds(int64_t ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); }
}  // namespace

int64_t Clock::now() { return gFixed.load() ? gFixedNow.load() : floorSeconds(followingNowMs()); }

void Clock::setNow(int64_t epochSeconds) {
    gFixedNow.store(epochSeconds);
    gFixed.store(true);
}

void Clock::advance(int64_t seconds) { setNow(now() + seconds); }

void Clock::useSystemTime() { gFixed.store(false); }

namespace {
// Anchors a following clock at `shownMs` now, running `factor` times as fast from here.
bool anchorRate(double factor, int64_t shownMs) {
    if (!(factor > 0.0) || !std::isfinite(factor)) {
        Log::print("Clock: time scale %g refused; it must be a positive number.", factor);
        return false;
    }
    std::lock_guard<std::mutex> lock(gRateMutex);
    gRate.anchorSystemMs = systemNowMs();
    gRate.anchorShownMs = shownMs;
    gRate.scale = factor;
    gScaled.store(true);
    return true;
}
}  // namespace

bool Clock::setTimeScale(double factor) { return anchorRate(factor, followingNowMs()); }

bool Clock::setTimeScaleFrom(double factor, int64_t shownMilliseconds) { return anchorRate(factor, shownMilliseconds); }

int64_t Clock::systemMilliseconds() { return systemNowMs(); }

void Clock::setSystemSourceForTests(int64_t (*source)()) { gSystemSource.store(source); }

void Clock::useSystemRate() {
    std::lock_guard<std::mutex> lock(gRateMutex);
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
