#pragma once
#include <cstdint>

/// The night in which local notifications hold back: from 23:00 to 08:00 local time. Story
/// time does not stop in it (messages still arrive on schedule); only the calls back to the
/// player wait for the morning. Main thread only (reads the local zone through engine::Clock).
class QuietHours {
public:
    /// The player's switch in the Other tab (DataManager, enciphered), on by default.
    static constexpr const char* kSwitchKey = "isQuietHoursOn";
    static constexpr bool kOnByDefault = true;
    static constexpr int kStartHour = 23;
    static constexpr int kEndHour = 8;

    /// Whether local `hour` (0..23) lies in the quiet hours: 23 and 0 to 7.
    static bool isQuietHour(int hour);
    /// The first epoch second at or after `epochSeconds` outside the quiet hours: the moment
    /// itself by day, the next 08:00 local time by night.
    static int64_t nextAllowed(int64_t epochSeconds);
    /// The player's switch as saved.
    static bool isOn();
};
