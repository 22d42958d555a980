/*
 * Builds a list of planned notifications from fixed reminders and the roster's waiting
 * conversations, then hands it to NotificationManager. scheduleAll() drives the rest: the plan
 * functions append entries with delays relative to one shared `now`, holdForQuietHours() then
 * rewrites delays in place, and only the finished list is scheduled. Saved times are epoch seconds
 * kept as text, and differences between them use saturating arithmetic so that a damaged value
 * cannot wrap around.
 */
#include "NotificationScheduler.h"

#include "QuietHours.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "GameEngine/DataManager.h"
#include "GameEngine/SaturatingMath.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/NotificationManager.h"
#include "Story/GameDataManager.h"
#include "Story/MessageStatus.h"
#include "Story/StoryConstants.h"
#include "engine/Random.h"
#include "engine/StringUtils.h"

namespace {

// Saved numbers come from the store as text; a value beyond int (only a damaged or far-future
// saved time gives one) sticks at the limit instead of wrapping.
int clampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// strtoll yields 0 for text that does not start with a number and sticks at the int64 limits when
// the number is too large, so callers need no separate parse check.
int64_t savedEpoch(const std::string& key) {
    return std::strtoll(DataManager::getInstance()->loadData(key, "0", true).c_str(), nullptr, 10);
}

struct Reminder {
    const char* identifier;
    const char* textKeyFormat;  // formatted with the variant 1..3
    int minutes;                // -1: the daily reminder's delay
    bool repeat;
    int repeatMinutes;
};

// Delays are in minutes: 1440 is one day and 4320 is three. Only the last entry repeats and takes
// its first delay from the caller.
constexpr Reminder kReminders[] = {
    {"DAY_1", "NOTIFICATION_DAY_1_%d", 1440, false, 0},
    {"DAY_3", "NOTIFICATION_DAY_3_%d", 4320, false, 0},
    {"DAILY_2100", "NOTIFICATION_DAILY_2100_%d", -1, true, NotificationScheduler::kDailyRepeatMinutes},
};

}  // namespace

// Subtracts the time of day from 21:00 in minutes and adds a day once that hour has begun. At
// 23:30 this gives 1260 - 1380 - 30 = -150, then 1290 after adding 1440.
int NotificationScheduler::minutesUntilDailyReminder(int hour, int minute) {
    const int minutesToday = kDailyHour * 60 - 60 * hour - minute;
    return hour >= kDailyHour ? minutesToday + 24 * 60 : minutesToday;
}

// 3725 seconds become 62 minutes and 5 seconds. Only the minutes need clamping, as the remainder
// stays below 60.
NotificationScheduler::Delay NotificationScheduler::firstMessageDelay(int64_t secondsLeft) {
    return {clampToInt(secondsLeft / 60), static_cast<int>(secondsLeft % 60)};
}

NotificationScheduler::Delay NotificationScheduler::nextMessageDelay(int64_t secondsLeft) {
    // A due message is delivered by the first frame after the return; a negative delay
    // would only ask the host for a time in the past.
    if (secondsLeft <= 0) return {0, 0};
    // The general split below would give one minute and 60 seconds here; the total is the same,
    // only the form differs.
    if (secondsLeft == 120) return {2, 0};
    // The seconds part may exceed 59: 200 seconds left become one minute and 140 seconds.
    if (secondsLeft >= 60) return {1, clampToInt(secondsLeft - 60)};
    return {0, static_cast<int>(secondsLeft)};
}

void NotificationScheduler::scheduleAll(int64_t now, int dailyMinutes) {
    std::vector<Planned> plan;
    planReminders(plan, dailyMinutes);
    // The fallback is true, so a missing switch counts as a first run and only the reminders are
    // planned.
    if (!DataManager::getInstance()->loadData(kFirstTimeKey, true, true)) {
        const GameDataManager& roster = *GameDataManager::getInstance();
        // The key carries the gender, so a route that was never started reads 0 and gets no
        // character messages even if the other route has been played.
        const int64_t firstPlay = savedEpoch("FirstPlayTime_" + roster.playerGender());
        if (firstPlay != 0) {
            planFirstMessages(plan, roster, saturatingSub(now, firstPlay));
            planNextMessages(plan, roster, now);
        }
    }
    // Runs on the complete list, because the one-second spacing has to count reminders and
    // character messages together.
    if (QuietHours::isOn()) holdForQuietHours(plan, now);

    NotificationManager& notifications = *NotificationManager::getInstance();
    for (const Planned& n : plan)
        notifications.scheduleNotification(n.text, n.identifier, n.delay.minutes, n.delay.seconds, n.repeat,
                                           n.repeatMinutes);
}

// Collects the entries that must move, sorts those by due time and writes new delays back through
// their indices, which leaves the plan's own order untouched.
void NotificationScheduler::holdForQuietHours(std::vector<Planned>& plan, int64_t now) {
    struct Held {
        int64_t due;
        int64_t end;
        size_t index;
    };
    std::vector<Held> held;
    for (size_t k = 0; k < plan.size(); ++k) {
        if (plan[k].repeat) continue;
        // Widening to 64 bits before multiplying keeps a clamped minute count from overflowing
        // int. A negative delay is treated as due now.
        const int64_t seconds = std::max<int64_t>(0, int64_t{plan[k].delay.minutes} * 60 + plan[k].delay.seconds);
        const int64_t due = saturatingAdd(now, seconds);
        const int64_t end = QuietHours::nextAllowed(due);
        if (end != due) held.push_back({due, end, k});
    }
    // Stable, so entries due in the same second keep their order in the plan.
    std::stable_sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.due < b.due; });
    int64_t previousEnd = 0;
    int64_t step = 0;
    for (const Held& h : held) {
        // Counts up while the end stays the same and restarts at 0 for a new one: three entries
        // held to the same end E fire at E, E + 1 and E + 2.
        step = h.end == previousEnd ? step + 1 : 0;
        previousEnd = h.end;
        const int64_t delay = saturatingSub(saturatingAdd(h.end, step), now);
        plan[h.index].delay = {clampToInt(delay / 60), static_cast<int>(delay % 60)};
    }
}

void NotificationScheduler::planReminders(std::vector<Planned>& plan, int dailyMinutes) {
    for (const Reminder& reminder : kReminders) {
        // Drawn anew for each reminder on each call, so the wording can change from one scheduling
        // to the next while the identifier stays the same.
        const int variant = engine::Random::intInRange(1, 3);
        const std::string text =
            LocaleManager::getInstance()->getString(engine::format(reminder.textKeyFormat, variant), "");
        const int minutes = reminder.minutes < 0 ? dailyMinutes : reminder.minutes;
        plan.push_back({text, reminder.identifier, {minutes, 0}, reminder.repeat, reminder.repeatMinutes});
    }
}

// INIT_TIME counts seconds from the route's first play, so what remains is that value minus the
// time elapsed. With 600 and 450 elapsed, 150 seconds are left, planned as 2 minutes 30 seconds. A
// character whose time has come is skipped.
void NotificationScheduler::planFirstMessages(std::vector<Planned>& plan, const GameDataManager& roster,
                                              int64_t elapsed) {
    for (int i = 0; i < CAST_SIZE; ++i) {
        const int64_t left = saturatingSub(INIT_TIME[i], elapsed);
        if (left <= 0) continue;
        plan.push_back({roster.getNoti(i), engine::format("FristMessage_%s_%d", roster.playerGender().c_str(), i),
                        firstMessageDelay(left)});
    }
}

void NotificationScheduler::planNextMessages(std::vector<Planned>& plan, const GameDataManager& roster,
                                             int64_t now) {
    for (int j = 0; j < CAST_SIZE; ++j) {
        // Only a running wait has a next message to announce: not after the ending, not while
        // an entry waits for the player, not before the character is reached.
        if (roster.isFinish(j) || roster.getMessageStatus(j) != MessageStatus::NoReady || !roster.isUnlock(j)) continue;
        const int64_t last = savedEpoch(engine::format("lastAnswerTime_%s_%d", roster.castCode().c_str(), j));
        // Remaining wait is the full wait minus the time since the last answer: 300 seconds with
        // an answer 100 seconds ago leaves 200. A missing answer time reads 0, which makes the
        // elapsed time huge and the message due at once.
        const Delay delay = nextMessageDelay(saturatingSub(roster.getWaitTime(j), saturatingSub(now, last)));
        plan.push_back({roster.getNoti(j), engine::format("nextMessage_%s_%d", roster.playerGender().c_str(), j),
                        delay});
    }
}
