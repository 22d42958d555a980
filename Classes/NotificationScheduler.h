#pragma once
#include <cstdint>

class GameDataManager;

/// The local notifications the game leaves behind when it goes to the background: three
/// reminders ("DAY_1", "DAY_3", "DAILY_2100") and, per character of the current route, the
/// arrival of its first message ("FristMessage_<gender>_<i>") or of its next one
/// ("nextMessage_<gender>_<i>"). Requests go through NotificationManager, which refuses
/// them while notifications are off. Main thread only.
class NotificationScheduler {
public:
    /// A delay as the host takes it: it fires minutes * 60 + seconds after scheduling.
    struct Delay {
        int minutes = 0;
        int seconds = 0;
        bool operator==(const Delay& other) const { return minutes == other.minutes && seconds == other.seconds; }
    };

    /// Saved switches (DataManager, enciphered) read on going to the background.
    static constexpr const char* kPushSwitchKey = "isPushUpOn";
    static constexpr const char* kFirstTimeKey = "isFirstTime";
    /// The daily reminder fires at this local hour and repeats every day.
    static constexpr int kDailyHour = 21;
    static constexpr int kDailyRepeatMinutes = 1440;

    /// Minutes from local `hour`:`minute` until the next 21:00: 1 at 20:59, 1440 at 21:00.
    static int minutesUntilDailyReminder(int hour, int minute);
    /// A first message `secondsLeft` (> 0) away: whole minutes and the seconds left over.
    static Delay firstMessageDelay(int64_t secondsLeft);
    /// A next message `secondsLeft` away, split the way the host has always been given it:
    /// all seconds below a minute, one minute and the rest from a minute on, two minutes at
    /// exactly 120 seconds. A message already due (0 or less) fires at once.
    static Delay nextMessageDelay(int64_t secondsLeft);

    /// Schedules the reminders and, once the first run is over and the route has a first
    /// play, the characters' first and next messages, all as of epoch second `now`.
    static void scheduleAll(int64_t now, int dailyMinutes);

private:
    static void scheduleReminders(int dailyMinutes);
    static void scheduleFirstMessages(const GameDataManager& roster, int64_t elapsed);
    static void scheduleNextMessages(const GameDataManager& roster, int64_t now);
};
