#include "QuietHours.h"

#include <ctime>

#include "GameEngine/DataManager.h"
#include "engine/Clock.h"

bool QuietHours::isQuietHour(int hour) { return hour >= kStartHour || hour < kEndHour; }

int64_t QuietHours::nextAllowed(int64_t epochSeconds) {
    std::tm local = engine::Clock::localTime(epochSeconds);
    if (!isQuietHour(local.tm_hour)) return epochSeconds;
    // Before midnight the night ends on the next calendar day; mktime carries the day over
    // and, with tm_isdst -1, finds 08:00 across a change to or from summer time.
    if (local.tm_hour >= kStartHour) ++local.tm_mday;
    local.tm_hour = kEndHour;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    const int64_t end = static_cast<int64_t>(std::mktime(&local));
    // A zone whose clock skips 08:00 still gives a later moment; never one before the input.
    return end > epochSeconds ? end : epochSeconds;
}

bool QuietHours::isOn() { return DataManager::getInstance()->loadData(kSwitchKey, kOnByDefault, true); }
