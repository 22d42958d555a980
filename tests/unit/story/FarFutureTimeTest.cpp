// Saved instants are 64-bit epoch seconds in decimal text. After 19 January 2038 they no longer
// fit a 32-bit long or time_t, as on 32-bit ARM: a play that starts in 2040 must save its
// times, read them back after a restart and show its local stamps unchanged.
#include <gtest/gtest.h>

#include <string>

#include "StoryTestSupport.h"
#include "engine/Clock.h"

namespace storytest {
namespace {

using engine::Clock;

// 2040-01-01 00:00:00 UTC, 09:00 in Tokyo (the tests' zone).
constexpr int64_t kIn2040 = 2208988800;

class FarFutureTime : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        Clock::setNow(kIn2040);
        startRoute("F", kIn2040);
    }
};

TEST_F(FarFutureTime, AConversationsTimesSurviveARestartUnchanged) {
    ASSERT_TRUE(runUntil([&] { return conversation(0).messageReady(); }, 10));
    EXPECT_EQ(saved("lastAnswerTime_M_0"), "2208988800");
    EXPECT_EQ(roster().getQ(0, 0, true), "20400101090000");

    ASSERT_TRUE(answer(0, 0));
    const int64_t end = Clock::now();
    const int wait = roster().getWaitTime(0);
    ASSERT_GT(wait, 1);
    EXPECT_EQ(saved("lastAnswerTime_M_0"), std::to_string(end));

    restart();
    EXPECT_EQ(roster().getNewestTime(0), std::to_string(end));
    runFor(wait - 1);
    EXPECT_FALSE(conversation(0).messageReady());
    runFor(1);
    EXPECT_TRUE(conversation(0).messageReady());
    EXPECT_EQ(saved("lastAnswerTime_M_0"), std::to_string(end + wait));
    EXPECT_EQ(roster().getQ(0, 1, true), stamp(end + wait));
    EXPECT_EQ(stamp(end + wait).substr(0, 8), "20400101");
}

TEST_F(FarFutureTime, TheOtherRoutesFirstPlayIsRecordedInFull) {
    Clock::advance(3600);
    roster().switchOrRetry(-1);
    EXPECT_EQ(saved("FirstPlayTime_M"), std::to_string(kIn2040 + 3600));
    EXPECT_EQ(saved("FirstPlayTime_F"), "2208988800");
    EXPECT_TRUE(runUntil([&] { return conversation(0).messageReady(); }, 10));
}

}  // namespace
}  // namespace storytest
