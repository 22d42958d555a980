#include "NotificationScheduler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "GameEngine/DataManager.h"
#include "GameEngine/SaturatingMath.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/NotificationManager.h"
#include "Story/GameDataManager.h"
#include "Story/StoryConstants.h"
#include "engine/Random.h"
#include "engine/StringUtils.h"

namespace {

// Saved numbers come from the store as text; a value beyond int (only a damaged or far-future
// saved time gives one) sticks at the limit instead of wrapping.
int clampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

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

constexpr Reminder kReminders[] = {
    {"DAY_1", "NOTIFICATION_DAY_1_%d", 1440, false, 0},
    {"DAY_3", "NOTIFICATION_DAY_3_%d", 4320, false, 0},
    {"DAILY_2100", "NOTIFICATION_DAILY_2100_%d", -1, true, NotificationScheduler::kDailyRepeatMinutes},
};

}  // namespace

int NotificationScheduler::minutesUntilDailyReminder(int hour, int minute) {
    const int minutesToday = kDailyHour * 60 - 60 * hour - minute;
    return hour >= kDailyHour ? minutesToday + 24 * 60 : minutesToday;
}

NotificationScheduler::Delay NotificationScheduler::firstMessageDelay(int64_t secondsLeft) {
    return {clampToInt(secondsLeft / 60), static_cast<int>(secondsLeft % 60)};
}

NotificationScheduler::Delay NotificationScheduler::nextMessageDelay(int64_t secondsLeft) {
    // A due message is delivered by the first frame after the return; a negative delay
    // would only ask the host for a time in the past.
    if (secondsLeft <= 0) return {0, 0};
    if (secondsLeft == 120) return {2, 0};
    if (secondsLeft >= 60) return {1, clampToInt(secondsLeft - 60)};
    return {0, static_cast<int>(secondsLeft)};
}

void NotificationScheduler::scheduleAll(int64_t now, int dailyMinutes) {
    scheduleReminders(dailyMinutes);
    if (DataManager::getInstance()->loadData(kFirstTimeKey, true, true)) return;

    const GameDataManager& roster = *GameDataManager::getInstance();
    const int64_t firstPlay = savedEpoch("FirstPlayTime_" + roster.playerGender());
    if (firstPlay == 0) return;
    scheduleFirstMessages(roster, saturatingSub(now, firstPlay));
    scheduleNextMessages(roster, now);
}

void NotificationScheduler::scheduleReminders(int dailyMinutes) {
    NotificationManager& notifications = *NotificationManager::getInstance();
    for (const Reminder& reminder : kReminders) {
        const int variant = engine::Random::intInRange(1, 3);
        const std::string text =
            LocaleManager::getInstance()->getString(engine::format(reminder.textKeyFormat, variant), "");
        const int minutes = reminder.minutes < 0 ? dailyMinutes : reminder.minutes;
        notifications.scheduleNotification(text, reminder.identifier, minutes, 0, reminder.repeat,
                                           reminder.repeatMinutes);
    }
}

void NotificationScheduler::scheduleFirstMessages(const GameDataManager& roster, int64_t elapsed) {
    NotificationManager& notifications = *NotificationManager::getInstance();
    for (int i = 0; i < CAST_SIZE; ++i) {
        const int64_t left = saturatingSub(INIT_TIME[i], elapsed);
        if (left <= 0) continue;
        const Delay delay = firstMessageDelay(left);
        notifications.scheduleNotification(roster.getNoti(i),
                                           engine::format("FristMessage_%s_%d", roster.playerGender().c_str(), i),
                                           delay.minutes, delay.seconds, false, 0);
    }
}

void NotificationScheduler::scheduleNextMessages(const GameDataManager& roster, int64_t now) {
    NotificationManager& notifications = *NotificationManager::getInstance();
    for (int j = 0; j < CAST_SIZE; ++j) {
        // Only a running wait has a next message to announce: not after the ending, not while
        // an entry waits for the player, not before the character is reached.
        if (roster.isFinish(j) || roster.getMessageStatus(j) != "noReady" || !roster.isUnlock(j)) continue;
        const int64_t last = savedEpoch(engine::format("lastAnswerTime_%s_%d", roster.castCode().c_str(), j));
        const Delay delay = nextMessageDelay(saturatingSub(roster.getWaitTime(j), saturatingSub(now, last)));
        notifications.scheduleNotification(roster.getNoti(j),
                                           engine::format("nextMessage_%s_%d", roster.playerGender().c_str(), j),
                                           delay.minutes, delay.seconds, false, 0);
    }
}
