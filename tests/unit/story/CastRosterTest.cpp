/*
 * Checks the roster as a whole: which characters are unlocked, which route is active, what a
 * restart touches and how refresh levels are polled. The tests write saved keys or start a route,
 * move the simulated clock, and compare the roster's getters with the saved values. The cast code
 * in the keys is the opposite letter of the player's gender, so a female player's progress sits
 * under M. Starting progress, such as an answer count, is saved before the first roster call, so
 * that the roster finds it when it is set up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameEngine/DataManager.h"
#include "StoryTestSupport.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/StringUtils.h"

namespace storytest {
namespace {

using engine::Clock;

void save(const std::string& key, const std::string& value) { DataManager::getInstance()->saveData(key, value, true); }
std::string epoch(int64_t seconds) { return std::to_string(seconds); }

using CastRoster = StoryTest;

// No gender key is written, so both codes come from the defaults. The first play lies 100 s back,
// which passes the delays of 0 and 90 s but not 300 s, hence two unlocked characters.
TEST_F(CastRoster, WithoutASavedGenderThePlayerIsFemaleAndTheCastMale) {
    save("FirstPlayTime_F", epoch(kStart - 100));
    DataManager::getInstance()->saveData("answered_M_0", 1, true);
    EXPECT_EQ(roster().playerGender(), "F");
    EXPECT_EQ(roster().castCode(), "M");
    EXPECT_EQ(roster().routeIndex(), 0);
    EXPECT_EQ(roster().getAnswered(0), 1);
    EXPECT_TRUE(roster().isUnlock(0));
    EXPECT_TRUE(roster().isUnlock(2));   // 90 s
    EXPECT_FALSE(roster().isUnlock(11)); // 300 s
    EXPECT_EQ(roster().unlockedCount(), 2);
    EXPECT_EQ(roster().getName(1, true), "Kai");
    EXPECT_EQ(roster().getName(1, false), "Kai Aoki");
}

// Both routes keep their own first play time and counters under separate keys. The male player's
// route is first entered at switchedAt, so its delays run from there, while the other route still
// counts from kStart.
TEST_F(CastRoster, SwitchingTheRouteKeepsBothRoutesProgress) {
    startRoute("F");
    ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().getAnswered(0) == 1; }));
    const int64_t switchedAt = Clock::now();

    // -1 asks for a route switch; the values from 0 up ask for restarts.
    roster().switchOrRetry(-1);
    EXPECT_EQ(roster().playerGender(), "M");
    EXPECT_EQ(roster().castCode(), "F");
    EXPECT_EQ(roster().routeIndex(), 1);
    EXPECT_EQ(saved("gender"), "M");
    EXPECT_EQ(saved("FirstPlayTime_M"), epoch(switchedAt));
    EXPECT_EQ(roster().unlockedCount(), 0);
    EXPECT_EQ(roster().getName(0, true), "Aya");
    ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().getAnswered(0) == 1; }));
    EXPECT_EQ(roster().getQ(0, 0, true), stamp(switchedAt));

    // Moves the clock on, so that a first play time written again by a later switch would differ
    // from the recorded one.
    runFor(50);
    roster().switchOrRetry(-1);
    EXPECT_EQ(roster().castCode(), "M");
    EXPECT_EQ(saved("FirstPlayTime_F"), epoch(kStart));
    EXPECT_EQ(roster().getAnswered(0), 1);
    EXPECT_TRUE(roster().isUnlock(0));

    roster().switchOrRetry(-1);
    EXPECT_EQ(saved("FirstPlayTime_M"), epoch(switchedAt));  // recorded once
    EXPECT_EQ(roster().getAnswered(0), 1);
    EXPECT_EQ(roster().getA(0, 0, false), "Hi Aya!");
}

TEST_F(CastRoster, TheFirstRunChoiceOfGenderPutsAnEarlierRosterOnThatRoute) {
    // A roster made before the first-run scene ended reads the default gender "F".
    ASSERT_EQ(roster().castCode(), "M");
    // The retry raises this conversation's stampNow flag, which then serves as a marker: it stays
    // set while the conversations are left alone and is gone once they belong to the other route.
    conversation(4).retry();

    // The same gender leaves the conversations as they are.
    roster().setPlayerGender("F");
    EXPECT_EQ(roster().castCode(), "M");
    EXPECT_TRUE(conversation(4).stampNow());

    startRoute("M");
    roster().setPlayerGender("M");
    EXPECT_EQ(roster().playerGender(), "M");
    EXPECT_EQ(roster().castCode(), "F");
    EXPECT_EQ(roster().routeIndex(), 1);
    EXPECT_EQ(conversation(0).castCode(), "F");
    EXPECT_FALSE(conversation(4).stampNow());
    EXPECT_EQ(saved("gender"), "M");  // saved by the caller, not here
    EXPECT_EQ(roster().getName(0, true), "Aya");
    runFor(2);
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::Ready);
    EXPECT_EQ(roster().getQ(0, 0, false), "Hi, Aya here.");
    // The arrival must be written under the new cast code only; a key under M would mean that the
    // former route's conversation was still being ticked.
    EXPECT_EQ(saved("QusetionTime_F_0_0"), stamp(kStart));
    EXPECT_EQ(saved("QusetionTime_M_0_0"), "<none>");
}

// A poll walks the conversations in index order and takes a level only if it is higher than those
// taken so far in that poll. Lower or equal levels stay pending for a later poll.
TEST_F(CastRoster, RefreshPollingConsumesOnlyLevelsAboveTheRunningMaximum) {
    startRoute("F", kStart - 1000);  // 0, 1, 2, 11 and 12 are unlocked
    // One poll can leave levels behind, so the loop polls until nothing is pending before the test
    // sets its own levels.
    while (roster().isNewRefresh() != RefreshLevel::None) {
    }
    EXPECT_EQ(roster().unlockedCount(), 5);

    conversation(0).lockProcess();                               // 3
    DataManager::getInstance()->saveData("Readed_M_1", 2, true);
    roster().readed(1, true, false, 0);                          // 1
    conversation(2).lockProcess();                               // 3

    // The pending levels are 3, 1, 3. Index 0 gives 3, after which neither 1 nor the second 3 is
    // higher, so both stay.
    EXPECT_EQ(roster().isNewRefresh(), RefreshLevel::All);
    EXPECT_EQ(conversation(0).refreshLevel(), RefreshLevel::None);
    EXPECT_EQ(conversation(1).refreshLevel(), RefreshLevel::Talk);
    EXPECT_EQ(conversation(2).refreshLevel(), RefreshLevel::All);
    // The maximum starts from none again: 1 is taken, then 3 is higher and is taken too, so this
    // poll empties both.
    EXPECT_EQ(roster().isNewRefresh(), RefreshLevel::All);
    EXPECT_EQ(conversation(1).refreshLevel(), RefreshLevel::None);
    EXPECT_EQ(conversation(2).refreshLevel(), RefreshLevel::None);
    EXPECT_EQ(roster().isNewRefresh(), RefreshLevel::None);
}

// A character counts once more time than its delay has passed since the route's first play, so
// exactly 10800 s does not yet count the seventh. A first play time of 0 or an empty one adds
// nothing for that route.
TEST_F(CastRoster, AllContectCountsCharactersReachedOnBothRoutes) {
    startRoute("F");
    struct {
        int64_t now;
        const char* otherFirstPlay;  // "FirstPlayTime_M", the route of a male player
        int expected;
    } cases[] = {
        {kStart, "0", 0},
        {kStart + 1, "0", 1},
        {kStart + 7200, "0", 6},  // 0, 90, 300, 720, 900, 1800; 10800 is not passed
        {kStart + 10800, "0", 6},
        {kStart + 10801, "0", 7},
        {kStart + 7200, "", 6},
        {kStart + 86400, "0", 13},
    };
    for (const auto& c : cases) {
        Clock::setNow(c.now);
        save("FirstPlayTime_M", c.otherFirstPlay);
        EXPECT_EQ(roster().allContect(), c.expected) << c.now - kStart;
    }
    // Both routes now add up: 7200 s on the first pass six delays, 1000 s on the second pass five,
    // together 11.
    Clock::setNow(kStart + 7200);
    save("FirstPlayTime_M", epoch(kStart + 7200 - 1000));  // 0, 90, 300, 720, 900
    EXPECT_EQ(roster().allContect(), 11);
}

// The reward adds 30 without a limit, so 90 becomes 120 and is saved so. The wrong answer then
// takes 30 off the full 120, giving 90; clamping to 100 beforehand would have given 70.
TEST_F(CastRoster, MotionRewardIsClampedOnlyByTheNextAnswer) {
    startRoute("F", kStart - 1000);
    DataManager::getInstance()->saveData("motion_M_2", 90, true);
    tick();
    roster().motionReward(2);
    EXPECT_EQ(roster().getMotion(2), 120);
    EXPECT_EQ(saved("motion_M_2"), "120");
    answer(2, 1);
    EXPECT_EQ(roster().getMotion(2), 90);
}

// The argument counts characters from 1, so 3 restarts index 2. The first play lies 20000 s back,
// past the 10800 s delay of index 3, so one tick makes all three answerable.
TEST_F(CastRoster, RetryingOneCharacterLeavesTheOthers) {
    startRoute("F", kStart - 20000);
    tick();
    for (int i : {1, 2, 3}) answer(i, 0);
    roster().switchOrRetry(3);
    EXPECT_EQ(roster().getAnswered(2), 0);
    EXPECT_TRUE(conversation(2).stampNow());
    EXPECT_EQ(roster().getAnswered(1), 1);
    EXPECT_EQ(roster().getAnswered(3), 1);
    EXPECT_FALSE(conversation(1).stampNow());

    // 0 restarts the whole cast on the current route.
    roster().switchOrRetry(0);
    for (int i = 0; i < CAST_SIZE; ++i) {
        EXPECT_EQ(roster().getAnswered(i), 0) << i;
        EXPECT_FALSE(roster().isFinish(i)) << i;
    }
}

// Both sides of the valid range 0 to 12 are tried. The 100000 s since the first play exceed the
// longest delay, so the tick leaves thirteen waiting entries that a misdirected call could
// disturb.
TEST_F(CastRoster, AnIndexOutsideTheCastLogsAndGivesNeutralValues) {
    startRoute("F", kStart - 100000);
    tick();
    for (int i : {-1, 13}) {
        GameDataManager& r = roster();
        const std::string line = engine::format("GameDataManager: no character %d.", i);
        const struct {
            const char* name;
            std::function<bool()> neutral;
        } calls[] = {
            {"getQ", [&] { return r.getQ(i, 0, false).empty() && r.getQ(i, 0, true).empty(); }},
            {"getA", [&] { return r.getA(i, 0, false).empty() && r.getA(i, 0, true).empty(); }},
            {"getChoice", [&] { return r.getChoice(i, 0).empty(); }},
            {"getLogu", [&] { return r.getLogu(i, 0).empty(); }},
            {"getMail", [&] { return r.getMail(i, 0, 0).empty(); }},
            {"getMailFdNum", [&] { return r.getMailFdNum(i, 0) == 0; }},
            {"getMailSize", [&] { return r.getMailSize(i, 0) == 0; }},
            {"getLastMessage", [&] { return r.getLastMessage(i).empty(); }},
            {"getNewestTime", [&] { return r.getNewestTime(i).empty(); }},
            {"getMessageStatus", [&] { return r.getMessageStatus(i) == MessageStatus::NoReady; }},
            {"getNoti", [&] { return r.getNoti(i).empty(); }},
            {"checkAnswer", [&] { return !r.checkAnswer(i, 0); }},
            {"readed", [&] { return r.readed(i, true, false, 0) == 0 && r.readed(i, true, true, 0) == 0; }},
            {"isFinish", [&] { return !r.isFinish(i); }},
            {"getMotion", [&] { return r.getMotion(i) == 0; }},
            {"getAnswered", [&] { return r.getAnswered(i) == 0; }},
            {"getWaitTime", [&] { return r.getWaitTime(i) == 0; }},
            {"canShowReadLabel", [&] { return !r.canShowReadLabel(i); }},
            {"isUnlock", [&] { return !r.isUnlock(i); }},
            {"isNewCome", [&] { return !r.isNewCome(i, true); }},
            {"motionReward", [&] {
                 // This call returns nothing, so only its log line and the state checked after the
                 // loop can show a fault.
                 r.motionReward(i);
                 return true;
             }},
        };
        for (const auto& call : calls) {
            // Cleared before the call, so that the same line left by the previous entry of the
            // table cannot satisfy the check.
            clearLog();
            EXPECT_TRUE(call.neutral()) << call.name << " " << i;
            EXPECT_TRUE(logged(line)) << call.name << " " << i;
        }
    }
    // Nothing reached the thirteen conversations.
    for (int i = 0; i < CAST_SIZE; ++i) {
        EXPECT_EQ(roster().getMessageStatus(i), MessageStatus::Ready) << i;
        EXPECT_EQ(roster().getMotion(i), 50) << i;
        EXPECT_EQ(saved(engine::format("Readed_M_%d", i)), "1") << i;
    }

    clearLog();
    // Restart numbers run from 1 to 13, with 0 and -1 as special requests, so 14 and -2 are the
    // nearest values outside.
    roster().switchOrRetry(14);
    EXPECT_TRUE(logged("GameDataManager: no character number 14 to restart."));
    roster().switchOrRetry(-2);
    EXPECT_TRUE(logged("GameDataManager: no character number -2 to restart."));
    for (int i = 0; i < CAST_SIZE; ++i) EXPECT_EQ(roster().getMessageStatus(i), MessageStatus::Ready) << i;
}

TEST_F(CastRoster, ProcessDeliversToEveryDueConversationInOneTick) {
    startRoute("F", kStart - 100000);
    // Takes a level already pending, so that the poll after the tick reports what the tick raised.
    roster().isNewRefresh();
    tick();
    EXPECT_EQ(roster().isNewRefresh(), RefreshLevel::Talk);
    for (int i = 0; i < CAST_SIZE; ++i) {
        EXPECT_EQ(roster().getMessageStatus(i), MessageStatus::Ready) << i;
        // The stamp is the first play plus the character's own delay, not the time of the tick
        // that delivered it.
        EXPECT_EQ(roster().getQ(i, 0, true), stamp(kStart - 100000 + INIT_TIME[i])) << i;
        EXPECT_TRUE(roster().isNewCome(i, true)) << i;
    }
}

}  // namespace
}  // namespace storytest
