/*
 * Follows the game into the background and back, and checks the notifications pending at the host,
 * the log, the saved time marks and the state of the services. A test typically sets the clock,
 * saves the player's progress and calls leave(), which drops the roster so that the application
 * plans from the saved data; each new set of notifications replaces the one before. First plays
 * and waits are saved relative to the current clock, so the clock has to be set first. The delay
 * and quiet-hours arithmetic is also checked on its own, without the application.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "App/GameApplication.h"
#include "Game.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/NotificationManager.h"
#include "GameEngine/PLUME.h"
#include "GameEngine/TimeManager.h"
#include "NotificationScheduler.h"
#include "QuietHours.h"
#include "RecordingHost.h"
#include "Story/GameDataManager.h"
#include "TestEnvironment.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/StringUtils.h"

namespace {

using engine::Clock;
using Delay = NotificationScheduler::Delay;

// Midnight of 2026-01-01 in the test zone (Asia/Tokyo); the environment's clock is 09:00.
constexpr int64_t kMidnight = 1767193200;
constexpr int64_t kNine = kMidnight + 9 * 3600;

// The overload decides the type that is saved. A bare C string would go to the bool one, because
// pointer to bool is a built-in conversion and std::string is not, so texts must arrive as
// std::string.
void save(const std::string& key, const std::string& value) { DataManager::getInstance()->saveData(key, value, true); }
void save(const std::string& key, int value) { DataManager::getInstance()->saveData(key, value, true); }
void save(const std::string& key, bool value) { DataManager::getInstance()->saveData(key, value, true); }
std::string epoch(int64_t seconds) { return std::to_string(seconds); }

class LifecycleTest : public vntest::EngineTest {
protected:
    // The order counts: the locale, the documents and the host are in place before the services
    // are dropped, so those made afterwards start from them. The quiet-hours switch is saved last,
    // through the data manager made after the reset.
    void SetUp() override {
        vntest::EngineTest::SetUp();
        setenv("LC_ALL", "en_US.UTF-8", 1);  // not a Japanese device: the promotion may run
        useFixtureDocument();
        // Creating the controller registers the device; keep that request on this machine.
        PLUME::setEndpointForTests("http://127.0.0.1:9/plume");
        Host::setInstance(&host);
        resetServices();
        Game::getInstance();  // made at launch, before any lifecycle call
        // Most cases pin the schedule exactly as the host is given it; what the quiet hours
        // move is checked by cases of its own, which switch them back on.
        save(QuietHours::kSwitchKey, false);
    }
    void TearDown() override {
        resetServices();
        PLUME::setEndpointForTests("");
        Host::setInstance(nullptr);
        unsetenv("LC_ALL");
        vntest::EngineTest::TearDown();
    }
    // Drops the shared instances so that the next use builds them again. Run before and after each
    // test of this fixture, it keeps a roster, a pause time or an ad state from reaching the next
    // one.
    static void resetServices() {
        Game::resetForTests();
        PLUME::resetForTests();
        AdsManager::resetForTests();
        AudioManager::resetForTests();
        TimeManager::resetForTests();
        NotificationManager::resetForTests();
        GameDataManager::resetForTests();
        LocaleManager::resetForTests();
        DataManager::resetForTests();
        engine::Director::instance().resetForTests();
    }
    // The story fixture as every language's document; the idle-score configuration beside it.
    void useFixtureDocument() {
        const std::string root = useFixtureForEveryLanguage("story_fixture.json");
        std::filesystem::create_directory_symlink(std::string(VN_RESOURCE_DIR) + "/Trillion", root + "Trillion");
    }

    // The first run is over and route `gender` was first played `elapsed` seconds ago.
    void startRoute(const std::string& gender, int64_t elapsed) {
        save("gender", gender);
        save("isFirstTime", false);
        // The stored value is a moment, not a duration: at 09:00 with elapsed 100 it is
        // 1767225500.
        save("FirstPlayTime_" + gender, epoch(Clock::now() - elapsed));
    }
    // Character j of the male cast waits `wait` seconds for its next entry, `left` of them still to run.
    void waiting(int j, int wait, int left) {
        save(engine::format("randomWait_M_%d", j), wait);
        // Works back from the time left to the moment the wait began: 600 with 30 left began 570 s
        // ago, and 600 with -40 left began 640 s ago, so it is 40 s overdue.
        save(engine::format("lastAnswerTime_M_%d", j), epoch(Clock::now() - (wait - left)));
    }
    // Goes to the background on a roster that reads the saved data afresh.
    void leave() {
        // A roster already in memory could miss values the test saved after it was made, so it is
        // dropped before the application plans from it.
        GameDataManager::resetForTests();
        app.enterBackground();
    }
    // The one pending notification named `identifier` (its text, or "<none>" / "<several>").
    std::string pendingText(const std::string& identifier) const {
        std::vector<std::string> texts;
        for (const auto& n : host.pending)
            if (n.identifier == identifier) texts.push_back(n.text);
        return texts.size() == 1 ? texts[0] : texts.empty() ? "<none>" : "<several>";
    }
    static Delay delayOf(const vntest::RecordingHost::Notification& n) { return {n.minutes, n.seconds}; }
    // Maps identifier to delay for the pending notifications under a prefix. On the way it checks
    // that each fires once and that no identifier comes twice, which the map alone would hide by
    // keeping the first.
    std::map<std::string, Delay> pendingDelays(const std::string& prefix) const {
        std::map<std::string, Delay> delays;
        for (const auto& n : host.pendingWithPrefix(prefix)) {
            EXPECT_FALSE(n.repeat) << n.identifier;
            EXPECT_EQ(n.repeatMinutes, 0) << n.identifier;
            EXPECT_TRUE(delays.emplace(n.identifier, delayOf(n)).second) << "twice: " << n.identifier;
        }
        return delays;
    }

    vntest::RecordingHost host;
    GameApplication app;
};

}  // namespace

// Delays print as "minutes:seconds" in failure messages.
static void PrintTo(const Delay& d, std::ostream* os) { *os << d.minutes << ":" << d.seconds; }

TEST(NotificationDelays, DailyReminderAimsAtTheNextNineInTheEvening) {
    struct Case {
        int hour, minute, minutes;
    };
    // At 21:00 sharp the reminder is for the next evening, 1440 minutes away and not 0. At 21:30
    // it is 1440 - 30 = 1410, and at midnight 21 * 60 = 1260.
    const Case cases[] = {{20, 59, 1}, {21, 0, 1440}, {21, 30, 1410}, {22, 0, 1380},
                          {23, 59, 1261}, {0, 0, 1260}, {9, 0, 720}};
    for (const auto& c : cases)
        EXPECT_EQ(NotificationScheduler::minutesUntilDailyReminder(c.hour, c.minute), c.minutes)
            << c.hour << ":" << c.minute;
}

TEST(NotificationDelays, NextMessageSplitKeepsTheTotalAndNeverGoesNegative) {
    struct Case {
        int64_t left;
        Delay delay;
    };
    // Up to 120 s the split is the usual one: 119 gives 1:59 and 120 gives 2:00. Beyond that the
    // minutes stay at 1 and the rest goes into the seconds, so 300 gives 1:240. A time already
    // past gives 0:00.
    const Case cases[] = {{-40, {0, 0}}, {0, {0, 0}},    {1, {0, 1}},     {59, {0, 59}},
                          {60, {1, 0}},  {90, {1, 30}},  {119, {1, 59}},  {120, {2, 0}},
                          {121, {1, 61}}, {300, {1, 240}}, {86400, {1, 86340}}};
    for (const auto& c : cases) EXPECT_EQ(NotificationScheduler::nextMessageDelay(c.left), c.delay) << c.left;
}

TEST_F(LifecycleTest, RemindersCarryTheirIdentifiersDelaysAndRepeats) {
    struct Case {
        const char* name;
        int64_t localTime;
        int dailyMinutes;
    };
    const Case cases[] = {{"09:00", kNine, 720}, {"20:59", kMidnight + 20 * 3600 + 59 * 60, 1},
                          {"21:00", kMidnight + 21 * 3600, 1440}, {"23:59", kMidnight + 23 * 3600 + 59 * 60, 1261}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The daily delay is counted from the clock at the moment of leaving, so the time is set
        // first. Each pass withdraws the reminders of the pass before, which is why the count
        // stays at 3.
        Clock::setNow(c.localTime);
        leave();
        ASSERT_EQ(host.pending.size(), 3u);  // the first run is not over: reminders only
        struct Expected {
            const char* identifier;
            const char* text;
            int minutes;
            bool repeat;
            int repeatMinutes;
        };
        // The first two delays are 24 and 72 hours from leaving, whatever the hour. The daily one
        // waits for the next 21:00 and then repeats every 24 hours. The array follows the order of
        // scheduling, which the index below checks too.
        const Expected expected[] = {{"DAY_1", "NOTIFICATION_DAY_1_[123]", 1440, false, 0},
                                     {"DAY_3", "NOTIFICATION_DAY_3_[123]", 4320, false, 0},
                                     {"DAILY_2100", "NOTIFICATION_DAILY_2100_[123]", c.dailyMinutes, true, 1440}};
        for (size_t k = 0; k < 3; ++k) {
            const auto& n = host.pending[k];
            EXPECT_EQ(n.identifier, expected[k].identifier);
            // The fixture has no reminder texts, so the lookup gives the key with its variant.
            EXPECT_TRUE(std::regex_match(n.text, std::regex(expected[k].text))) << n.text;
            EXPECT_EQ(delayOf(n), (Delay{expected[k].minutes, 0}));
            EXPECT_EQ(n.repeat, expected[k].repeat);
            EXPECT_EQ(n.repeatMinutes, expected[k].repeatMinutes);
        }
    }
}

TEST_F(LifecycleTest, EachReminderDrawsAllThreeVariants) {
    std::map<std::string, std::set<std::string>> texts;
    // The variant changes from one departure to the next, so a single one proves little. If the
    // three are equally likely, 40 departures miss one of them less than once in three million
    // runs for a given reminder.
    for (int departure = 0; departure < 40; ++departure) {
        leave();
        for (const auto& n : host.pending) texts[n.identifier].insert(n.text);
    }
    const std::set<std::string> day1 = {"NOTIFICATION_DAY_1_1", "NOTIFICATION_DAY_1_2", "NOTIFICATION_DAY_1_3"};
    const std::set<std::string> day3 = {"NOTIFICATION_DAY_3_1", "NOTIFICATION_DAY_3_2", "NOTIFICATION_DAY_3_3"};
    const std::set<std::string> daily = {"NOTIFICATION_DAILY_2100_1", "NOTIFICATION_DAILY_2100_2",
                                         "NOTIFICATION_DAILY_2100_3"};
    EXPECT_EQ(texts["DAY_1"], day1);
    EXPECT_EQ(texts["DAY_3"], day3);
    EXPECT_EQ(texts["DAILY_2100"], daily);
}

TEST_F(LifecycleTest, WithoutAFinishedFirstRunOrAFirstPlayOnlyTheRemindersAreScheduled) {
    struct Case {
        const char* name;
        bool firstTime;
        const char* firstPlay;
    };
    // Each case breaks one condition and keeps the other. 1767225000 is ten minutes before the
    // clock's 09:00, a usable first play, so the first-run flag alone holds the messages back; 0
    // counts as never played.
    const Case cases[] = {{"first run not over", true, "1767225000"}, {"no first play", false, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        save("isFirstTime", c.firstTime);
        // The wrapping is needed: a bare const char* would be saved as the bool true.
        save("FirstPlayTime_F", std::string(c.firstPlay));
        leave();
        std::vector<std::string> identifiers;
        for (const auto& n : host.pending) identifiers.push_back(n.identifier);
        EXPECT_EQ(identifiers, (std::vector<std::string>{"DAY_1", "DAY_3", "DAILY_2100"}));
    }
}

TEST_F(LifecycleTest, FirstMessagesAnnounceTheCharactersStillToCome) {
    struct Case {
        const char* gender;
        int64_t elapsed;
        std::map<std::string, Delay> expected;
    };
    // A delay is the character's due time less the time elapsed, in plain minutes and seconds.
    // Character 1 is due 900 s after the first play, so at 100 s there are 800 left, or 13:20.
    // Characters 4 and 5 are due at 54000 s, hence 0:01 at 53999 and nothing at 54000. Character
    // 2, due at 90 s, is already missing from the first case.
    const Case cases[] = {
        {"F", 100,
         {{"FristMessage_F_1", {13, 20}},
          {"FristMessage_F_3", {178, 20}},
          {"FristMessage_F_4", {898, 20}},
          {"FristMessage_F_5", {898, 20}},
          {"FristMessage_F_6", {28, 20}},
          {"FristMessage_F_7", {238, 20}},
          {"FristMessage_F_8", {718, 20}},
          {"FristMessage_F_9", {538, 20}},
          {"FristMessage_F_10", {298, 20}},
          {"FristMessage_F_11", {3, 20}},
          {"FristMessage_F_12", {10, 20}}}},
        // Character 2 is due this very second: nothing is left to announce.
        {"M", 90,
         {{"FristMessage_M_1", {13, 30}},
          {"FristMessage_M_3", {178, 30}},
          {"FristMessage_M_4", {898, 30}},
          {"FristMessage_M_5", {898, 30}},
          {"FristMessage_M_6", {28, 30}},
          {"FristMessage_M_7", {238, 30}},
          {"FristMessage_M_8", {718, 30}},
          {"FristMessage_M_9", {538, 30}},
          {"FristMessage_M_10", {298, 30}},
          {"FristMessage_M_11", {3, 30}},
          {"FristMessage_M_12", {10, 30}}}},
        {"F", 53999, {{"FristMessage_F_4", {0, 1}}, {"FristMessage_F_5", {0, 1}}}},
        {"F", 54000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gender) + " after " + std::to_string(c.elapsed));
        startRoute(c.gender, c.elapsed);
        leave();
        EXPECT_EQ(pendingDelays("FristMessage_"), c.expected);
        for (const auto& n : host.pendingWithPrefix("FristMessage_")) {
            // Reads the number after the last underscore, so FristMessage_F_10 gives 10.
            const int i = std::atoi(n.identifier.substr(n.identifier.rfind('_') + 1).c_str());
            EXPECT_EQ(n.text, GameDataManager::getInstance()->getNoti(i)) << n.identifier;
        }
    }
    // The text is the character's coming message, as the talk list names it.
    startRoute("F", 100);
    leave();
    EXPECT_EQ(pendingText("FristMessage_F_1"), "Kai : Hey, it's Kai.");
}

TEST_F(LifecycleTest, NextMessagesAnnounceTheEndOfEachRunningWait) {
    // Five and a half hours in: characters 0-3, 6, 7 and 10-12 are unlocked, 4, 5, 8 and 9 not.
    startRoute("F", 20000);
    waiting(0, 600, 30);
    waiting(1, 600, 90);
    waiting(2, 600, 120);
    waiting(3, 600, 300);
    waiting(6, 600, 60);
    waiting(7, 600, -40);  // already due, not yet delivered
    waiting(12, 600, 119);
    waiting(10, 600, 100);
    save("answered_M_10", 99);  // past the last entry: finished
    waiting(11, 600, 100);
    save("messageReady_M_11", true);  // its entry waits for the player
    waiting(4, 600, 100);             // not yet unlocked
    leave();

    // 119 s left gives 1:59, 300 gives 1:240, and the overdue wait gives 0:00 in place of a
    // negative delay. Characters 10, 11 and 4 are absent although a wait was saved for each: one
    // has finished, one already has its entry, one is locked.
    const std::map<std::string, Delay> expected = {
        {"nextMessage_F_0", {0, 30}}, {"nextMessage_F_1", {1, 30}}, {"nextMessage_F_2", {2, 0}},
        {"nextMessage_F_3", {1, 240}}, {"nextMessage_F_6", {1, 0}}, {"nextMessage_F_7", {0, 0}},
        {"nextMessage_F_12", {1, 59}}};
    EXPECT_EQ(pendingDelays("nextMessage_"), expected);
    EXPECT_EQ(pendingText("nextMessage_F_12"), GameDataManager::getInstance()->getNoti(12));
    EXPECT_EQ(pendingText("nextMessage_F_12"), "Eiji : Eiji: are you there?");
    // The locked character is announced by its first message instead.
    EXPECT_EQ(pendingDelays("FristMessage_"),
              (std::map<std::string, Delay>{{"FristMessage_F_4", {566, 40}}, {"FristMessage_F_5", {566, 40}},
                                            {"FristMessage_F_8", {386, 40}}, {"FristMessage_F_9", {206, 40}}}));
}

TEST_F(LifecycleTest, ACharacterReachedButNotYetWrittenToIsAnnouncedAtOnce) {
    // 100 s in, characters 0 and 2 are unlocked; their first entry comes with the next frame,
    // so no wait has been saved for them yet (the time the wait counts from reads as 0).
    startRoute("F", 100);
    leave();
    // A wait counted from 0 ended long ago, and the split turns the negative rest into 0:00.
    EXPECT_EQ(pendingDelays("nextMessage_"),
              (std::map<std::string, Delay>{{"nextMessage_F_0", {0, 0}}, {"nextMessage_F_2", {0, 0}}}));
}

TEST_F(LifecycleTest, TheFemaleCastIsReadUnderItsOwnKeysAndAnnouncedUnderThePlayersGender) {
    startRoute("M", 20000);
    // The saved keys carry the letter of the cast, F, while the identifiers carry the player's, M.
    // 600 - 500 leaves 100 s, so 1:40.
    save("randomWait_F_0", 600);
    save("lastAnswerTime_F_0", epoch(Clock::now() - 500));
    leave();
    EXPECT_EQ(pendingDelays("nextMessage_M_0").at("nextMessage_M_0"), (Delay{1, 40}));
    EXPECT_EQ(pendingText("nextMessage_M_0"), "Aya : " + GameDataManager::getInstance()->getQ(0, 0, false));
}

TEST_F(LifecycleTest, SwitchedOffNothingIsScheduledButTheEarlierSetIsStillWithdrawn) {
    startRoute("F", 100);
    leave();
    ASSERT_FALSE(host.pending.empty());
    // With this setting off no request is made in the first place: the host sees the withdrawal
    // and not one schedule call.
    save("isPushUpOn", false);
    host.calls.clear();
    clearLog();
    leave();
    EXPECT_TRUE(host.pending.empty());
    EXPECT_EQ(host.calls, std::vector<std::string>{"cancelAll"});
    EXPECT_TRUE(logged("NotificationManager: Cancel all notifications."));
    EXPECT_TRUE(logged("check noti DAY_1"));  // the host's list, whatever it holds
}

TEST_F(LifecycleTest, LeavingTwiceReplacesTheFirstSet) {
    startRoute("F", 100);
    waiting(0, 600, 300);
    leave();
    // The sizes can be compared because nothing falls due in the 50 s between: the next first
    // message is character 11's at 300 s, and the time since the first play goes from 100 to 150.
    const size_t firstSet = host.pending.size();
    Clock::advance(50);
    host.calls.clear();
    leave();
    EXPECT_EQ(host.calls.front(), "cancelAll");
    EXPECT_EQ(host.pending.size(), firstSet);
    EXPECT_EQ(pendingDelays("FristMessage_F_11").at("FristMessage_F_11"), (Delay{2, 30}));
    // Counted again from the later clock: 300 - 50 leaves 250 s, which is 1:190 in the
    // next-message form.
    EXPECT_EQ(pendingDelays("nextMessage_F_0").at("nextMessage_F_0"), (Delay{1, 190}));
}

TEST_F(LifecycleTest, LeavingPausesTheServicesAndSavesTheIdleScoreTimeMark) {
    Clock::setNow(kNine + 600);
    clearLog();
    app.enterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_EQ(TimeManager::getInstance()->getPauseTime().stamp, 20260101091000);
    EXPECT_EQ(DataManager::getInstance()->loadData("TRILLION_KEY_LOCAL_TIME", 0, true), static_cast<int>(kNine + 600));
    // The earlier set goes before anything new is asked for; the host's list is logged last.
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "cancelAll");
    const auto& lines = logLines();
    // Gives the position of a log line, or the number of lines when it is missing. A missing
    // second line would still pass the less-than check, so its presence is checked separately
    // below.
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at("NotificationManager: Cancel all notifications."), at("check noti DAY_1"));
    EXPECT_TRUE(logged("check noti DAY_1"));
}

TEST_F(LifecycleTest, ReturningResumesEverythingAndWithdrawsTheNotifications) {
    struct Case {
        const char* name;
        bool adShowing;
        bool audioResumed;
    };
    const Case cases[] = {{"no ad", false, true}, {"an ad holds the screen", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::setNow(kNine);
        startRoute("F", 100);
        leave();
        ASSERT_FALSE(host.pending.empty());
        // Audio paused so that only a forcing resume brings it back (as an ad leaves it).
        AudioManager::getInstance()->pauseAll(false);
        // The video starts after the game has left, so the return finds it still showing. The
        // audio must then stay paused, or it would play over the ad.
        if (c.adShowing) AdsManager::onAdsVideoStarted();
        Clock::advance(3600);
        host.calls.clear();

        app.enterForeground();
        EXPECT_TRUE(host.pending.empty());
        ASSERT_GE(host.calls.size(), 2u);
        EXPECT_EQ(host.calls.front(), "setAppSession 1");
        EXPECT_EQ(host.calls.back(), "cancelAll");
        EXPECT_TRUE(engine::Director::instance().isAnimating());
        EXPECT_EQ(TimeManager::getInstance()->getTime().stamp, 20260101100000);
        EXPECT_EQ(AudioManager::getInstance()->isBgmResumable(), c.audioResumed);
        EXPECT_EQ(AudioManager::getInstance()->isSfxResumable(), c.audioResumed);
        // The idle score was caught up and saved, and the promotion's clock started.
        EXPECT_EQ(DataManager::getInstance()->loadData("TRILLION_KEY_LOCAL_TIME", 0, true), static_cast<int>(kNine + 3600));
        EXPECT_EQ(engine::KeyValueStore::shared().getInt(Game::kPromotionTimeKey, 0), static_cast<int>(kNine + 3600));

        if (c.adShowing) AdsManager::onAdsVideoClosed();
        // Both cases return at the same time of day, so a value left over from the first would
        // pass in the second. Back at 0, the key shows that each return starts the promotion's
        // clock itself.
        engine::KeyValueStore::shared().setInt(Game::kPromotionTimeKey, 0);
    }
}

TEST(QuietHoursTest, TheNightEndsAtEightAndTheDayIsLeftAlone) {
    struct Case {
        const char* name;
        int64_t at;
        int64_t allowed;
    };
    const int64_t eightNextDay = kMidnight + 32 * 3600;
    // The night runs from 23:00 up to, but not including, 08:00: 22:59:59 stays and 07:59:59 moves
    // by one second. A time after midnight goes to 08:00 of its own date, so 00:00 moves by eight
    // hours, not thirty-two.
    const Case cases[] = {
        {"22:59:59", kMidnight + 23 * 3600 - 1, kMidnight + 23 * 3600 - 1},
        {"23:00", kMidnight + 23 * 3600, eightNextDay},
        {"02:30 next day", kMidnight + 26 * 3600 + 1800, eightNextDay},
        {"07:59:59 next day", eightNextDay - 1, eightNextDay},
        {"08:00 next day", eightNextDay, eightNextDay},
        {"00:00", kMidnight, kMidnight + 8 * 3600},
        {"12:00", kMidnight + 12 * 3600, kMidnight + 12 * 3600},
    };
    for (const auto& c : cases) EXPECT_EQ(QuietHours::nextAllowed(c.at), c.allowed) << c.name;
}

TEST(QuietHoursTest, HeldNotificationsFireAtEightInTheOrderTheyWereDueAndTheRestKeepTheirTime) {
    using Planned = NotificationScheduler::Planned;
    const int64_t evening = kMidnight + 20 * 3600;  // leaving at 20:00
    // Counted from 20:00, 390 minutes is 02:30, 179 is 22:59 and 720 is 08:00; 1 minute and 17940
    // s make 18000 s, or 01:00. The entries are not in due order, so the checks can tell due order
    // from list order.
    std::vector<Planned> plan = {
        {"", "due 02:30", {390, 0}},
        {"", "due 22:59", {179, 0}},
        {"", "due 01:00", {1, 17940}},  // the next-message form: 1 minute and the rest in seconds
        {"", "daily, 23:30", {210, 0}, true, 1440},
        {"", "due 08:00", {720, 0}},
    };
    NotificationScheduler::holdForQuietHours(plan, evening);
    std::vector<std::string> order;
    for (const auto& n : plan) order.push_back(n.identifier);
    EXPECT_EQ(order, (std::vector<std::string>{"due 02:30", "due 22:59", "due 01:00", "daily, 23:30", "due 08:00"}));
    // Of the two that are held, 01:00 is due first and gets 08:00 exactly, 720 minutes away. 02:30
    // follows one second later, although it stands first in the list.
    EXPECT_EQ(plan[0].delay, (Delay{720, 1}));
    EXPECT_EQ(plan[1].delay, (Delay{179, 0}));
    EXPECT_EQ(plan[2].delay, (Delay{720, 0}));
    EXPECT_EQ(plan[3].delay, (Delay{210, 0}));  // a repeating reminder keeps its hour
    EXPECT_EQ(plan[4].delay, (Delay{720, 0}));  // 08:00 itself is already allowed
}

TEST_F(LifecycleTest, QuietHoursHoldANotificationDueAtNightAndSwitchedOffRestoreTheSchedule) {
    struct Case {
        const char* name;
        int64_t leaving;
        bool quiet;
        bool heldToEight;
    };
    // Character 0's next message is 300 s away: due at 02:30 or at 22:59.
    const int64_t twoTwentyFive = kMidnight + 2 * 3600 + 25 * 60;
    // The first two cases differ in the switch alone, so it must be what moves the message. In the
    // third, leaving at 22:54 makes it due one minute before the night begins, and it stays.
    const Case cases[] = {
        {"due 02:30, quiet hours on", twoTwentyFive, true, true},
        {"due 02:30, quiet hours off", twoTwentyFive, false, false},
        {"due 22:59, quiet hours on", kMidnight + 22 * 3600 + 54 * 60, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::setNow(c.leaving);
        save(QuietHours::kSwitchKey, c.quiet);
        startRoute("F", 100);
        waiting(0, 600, 300);
        leave();
        const Delay delay = pendingDelays("nextMessage_").at("nextMessage_F_0");
        if (c.heldToEight) {
            // 5 h 35 min to 08:00, plus a second for each notification due before it.
            EXPECT_EQ(delay.minutes, 335);
            // The seconds are bounded and not pinned, because they depend on how many held
            // notifications are due earlier; character 11's first message, 200 s away, is one that
            // comes sooner.
            EXPECT_LT(delay.seconds, 14);
        } else {
            EXPECT_EQ(delay, (Delay{1, 240}));
        }
    }
}

TEST_F(LifecycleTest, RemindersDueAtNightWaitForEightOfTheirOwnDayAndKeepTheirOrder) {
    // Leaving at 02:00 puts the one-day and three-day reminders at 02:00 too, and both move six
    // hours to 08:00. They fall on different mornings, so neither gets an extra second. The daily
    // one is 19 hours away, at 21:00, and is left alone.
    Clock::setNow(kMidnight + 2 * 3600);
    save(QuietHours::kSwitchKey, true);
    leave();
    ASSERT_EQ(host.pending.size(), 3u);
    const int sixHours = 6 * 60;
    EXPECT_EQ(host.pending[0].identifier, "DAY_1");
    EXPECT_EQ(delayOf(host.pending[0]), (Delay{1440 + sixHours, 0}));
    EXPECT_EQ(host.pending[1].identifier, "DAY_3");
    EXPECT_EQ(delayOf(host.pending[1]), (Delay{4320 + sixHours, 0}));
    EXPECT_EQ(host.pending[2].identifier, "DAILY_2100");
    EXPECT_EQ(delayOf(host.pending[2]), (Delay{19 * 60, 0}));
}
