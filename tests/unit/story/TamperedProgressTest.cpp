// Saved progress that no play can produce (a damaged or hand-edited store), written
// through the real store and read back by a restarted game: start-up stays quick and
// quiet, and no arithmetic on the loaded values overflows (the sanitizer build runs these
// too).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "GameEngine/DataManager.h"
#include "StoryTestSupport.h"
#include "engine/Clock.h"
#include "engine/StringUtils.h"

namespace storytest {
namespace {

using engine::Clock;

// Character 0's message list in the fixture has 11 entries and 4 answer slots.
constexpr int kScriptLength0 = 11;

void save(const std::string& key, int value) { DataManager::getInstance()->saveData(key, value, true); }
void save(const std::string& key, const std::string& value) { DataManager::getInstance()->saveData(key, value, true); }
void saveFlag(const std::string& key, bool value) { DataManager::getInstance()->saveData(key, value, true); }

/// Character i as a fresh conversation whose first entry is due: nothing answered yet.
void saveFreshConversation(int i) {
    const std::string c = engine::format("M_%d", i);
    save("answered_" + c, 0);
    save("motion_" + c, 50);
    saveFlag("IsAnswered_" + c, true);
    saveFlag("messageReady_" + c, false);
    save("randomWait_" + c, 0);
    save("randomReadWait_" + c, 0);
    save("lastAnswerTime_" + c, std::string("0"));
}

class TamperedProgress : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Long enough ago that every character is reached.
        startRoute("F", kStart - 100000);
    }
    /// Lines logged since the last clearLog() that contain `part`.
    int linesContaining(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(TamperedProgress, AnAnsweredCountOutsideTheScriptIsBoundedAndLoggedOnce) {
    const struct {
        int saved;
        int answered;  // as the conversation reads it
        bool ended;
        bool faultLogged;
        bool savedWaiting = false;  // saved as if an entry were waiting for the player
    } cases[] = {
        {INT_MAX, kScriptLength0, true, true},
        {INT_MAX, kScriptLength0, true, true, true},
        {100000, kScriptLength0, true, true},
        {kScriptLength0 + 1, kScriptLength0, true, true},
        {kScriptLength0, kScriptLength0, true, false},  // a conversation played to its end
        {3, 3, false, false},
        {-5, 0, false, true},
        {INT_MIN, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        GameDataManager::resetForTests();
        Clock::setNow(kStart);
        saveFreshConversation(0);
        save("answered_M_0", c.saved);
        if (c.savedWaiting) {
            saveFlag("IsAnswered_M_0", false);
            saveFlag("messageReady_M_0", true);
        }
        restart();
        clearLog();
        EXPECT_EQ(roster().getAnswered(0), c.answered);
        EXPECT_EQ(roster().isFinish(0), c.ended);
        // A complete conversation has nothing waiting for the player.
        if (c.ended) {
            EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::NoReady);
        }
        EXPECT_EQ(linesContaining("answered_M_0"), c.faultLogged ? 1 : 0);
        // Set-up of all thirteen stays a handful of lines, whatever the count.
        EXPECT_LT(logLines().size(), 20u);

        clearLog();
        for (int s = 0; s < 5; ++s) {
            Clock::advance(1);
            tick();
            roster().getLastMessage(0);
            roster().getNoti(0);
            roster().getMailFdNum(0, 1);
        }
        EXPECT_EQ(linesContaining("answered_M_0"), 0) << "logged again after set-up";
        EXPECT_LT(logLines().size(), 40u);
    }
}

TEST_F(TamperedProgress, ACountBelowZeroStartsTheConversationAfresh) {
    save("answered_M_0", -5);
    restart();
    tick();
    EXPECT_TRUE(conversation(0).messageReady());
    EXPECT_EQ(roster().getQ(0, -1, false), "Hi, I'm Ren. Do you like coffee?");
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::Ready);
}

TEST_F(TamperedProgress, LoadedNumbersNeitherOverflowNorLeaveTheirRange) {
    const std::string minEpoch = engine::format("%lld", static_cast<long long>(INT64_MIN));
    const std::string maxEpoch = engine::format("%lld", static_cast<long long>(INT64_MAX));
    // Character 2 has only questions. It is set up waiting for its second entry: the first
    // was answered 10 s ago, so the wait of 100 s has 90 s to run.
    const struct {
        const char* name;
        std::function<void()> tamper;
        std::function<void()> check;
    } cases[] = {
        {"wait start at the smallest epoch: the wait is long over",
         [&] { save("lastAnswerTime_M_2", minEpoch); },
         [&] {
             tick();
             EXPECT_TRUE(conversation(2).messageReady());
         }},
        {"wait start at the largest epoch: nothing arrives, nothing wraps",
         [&] { save("lastAnswerTime_M_2", maxEpoch); },
         [&] {
             runFor(1000);
             EXPECT_FALSE(conversation(2).messageReady());
             EXPECT_EQ(roster().getNewestTime(2), maxEpoch);
         }},
        {"affection near the int limit reads as 100 and takes the reward",
         [&] { save("motion_M_2", INT_MAX - 10); },
         [&] {
             EXPECT_EQ(roster().getMotion(2), 100);
             roster().motionReward(2);
             EXPECT_EQ(roster().getMotion(2), 130);
             EXPECT_EQ(saved("motion_M_2"), "130");
         }},
        {"affection at the int limit",
         [&] { save("motion_M_2", INT_MAX); },
         [&] { EXPECT_EQ(roster().getMotion(2), 100); }},
        {"affection below zero reads as 0 and ends the conversation",
         [&] { save("motion_M_2", INT_MIN); },
         [&] {
             EXPECT_EQ(roster().getMotion(2), 0);
             EXPECT_TRUE(roster().isFinish(2));
         }},
        {"a wait of decades is no longer than the longest drawn wait",
         [&] { save("randomWait_M_2", INT_MAX); },
         [&] {
             EXPECT_LE(roster().getWaitTime(2), 660);
             EXPECT_TRUE(runUntil([&] { return conversation(2).messageReady(); }, 700));
         }},
        {"a read wait of decades",
         [&] { save("randomReadWait_M_2", INT_MAX); },
         [&] { EXPECT_TRUE(runUntil([&] { return roster().canShowReadLabel(2); }, 100)); }},
        {"an unread count at the int limit does not wrap on the next arrival",
         [&] {
             save("Readed_M_2", INT_MAX);
             save("lastAnswerTime_M_2", std::to_string(kStart - 1000));
         },
         [&] {
             tick();
             ASSERT_TRUE(conversation(2).messageReady());
             EXPECT_EQ(roster().readed(2, false, false, 0), INT_MAX);
         }},
        {"first play at the smallest epoch: nobody is reached on that route",
         [&] { save("FirstPlayTime_F", minEpoch); },
         [&] {
             EXPECT_FALSE(roster().isUnlock(0));
             EXPECT_EQ(roster().allContect(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataManager::resetForTests();
        Clock::setNow(kStart);
        startRoute("F", kStart - 100000);
        saveFreshConversation(2);
        save("answered_M_2", 1);
        save("motion_M_2", 70);
        save("randomWait_M_2", 100);
        save("randomReadWait_M_2", 20);
        save("Readed_M_2", 0);
        save("lastAnswerTime_M_2", std::to_string(kStart - 10));
        c.tamper();
        restart();
        c.check();
    }
}

}  // namespace
}  // namespace storytest
