#pragma once
#include <cstdint>
#include <string>
#include <vector>

class GameDataManager;

/// The local notifications the game leaves behind when it goes to the background: three
/// reminders ("DAY_1", "DAY_3", "DAILY_2100") and, per character of the current route, the
/// arrival of its first message ("FristMessage_<gender>_<i>") or of its next one
/// ("nextMessage_<gender>_<i>"). Requests go through NotificationManager, which refuses
/// them while notifications are off. With quiet hours on (QuietHours, the player's switch) a
/// notification that would fire between 23:00 and 08:00 local time fires at 08:00 instead,
/// those held back one second apart in the order they were due. Main thread only.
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

    /// One notification as it is handed to the host.
    struct Planned {
        std::string text;
        std::string identifier;
        Delay delay;
        bool repeat = false;
        int repeatMinutes = 0;
    };

    /// Schedules the reminders and, once the first run is over and the route has a first
    /// play, the characters' first and next messages, all as of epoch second `now`.
    static void scheduleAll(int64_t now, int dailyMinutes);

    /// Moves each one-off notification of `plan` due inside the quiet hours (as of epoch
    /// second `now`) to their end; those moved to the same end keep the order they were due
    /// in, one second apart. Repeating ones keep their time. The order of `plan` is kept.
    static void holdForQuietHours(std::vector<Planned>& plan, int64_t now);

private:
    static void planReminders(std::vector<Planned>& plan, int dailyMinutes);
    static void planFirstMessages(std::vector<Planned>& plan, const GameDataManager& roster, int64_t elapsed);
    static void planNextMessages(std::vector<Planned>& plan, const GameDataManager& roster, int64_t now);
};
