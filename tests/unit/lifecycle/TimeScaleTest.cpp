#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "App/GameApplication.h"
#include "TestEnvironment.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"

namespace {

using engine::Clock;

// The clock follows a wall clock that the test moves itself (no real time passes), so a
// fast rate's arithmetic is checked to the second however busy the machine is.
class TimeScaleTest : public vntest::EngineTest {
protected:
    static constexpr int64_t kWallStartMs = 1767225600000;  // 2026-01-01 00:00:00 UTC
    static int64_t wallMs;
    static int64_t readWall() { return wallMs; }

    void SetUp() override {
        vntest::EngineTest::SetUp();
        wallMs = kWallStartMs;
        Clock::setSystemSourceForTests(&readWall);
        Clock::useSystemTime();
    }
    void TearDown() override {
        Clock::useSystemRate();
        unsetenv(GameApplication::kTimeScaleVariable);
        vntest::EngineTest::TearDown();
    }
    static int64_t wallNow() { return wallMs / 1000; }
    static void passWall(int64_t milliseconds) { wallMs += milliseconds; }
};

int64_t TimeScaleTest::wallMs = 0;

TEST_F(TimeScaleTest, AFasterClockStartsWhereItWasAndRunsThatManyTimesAsFast) {
    const int64_t before = Clock::now();
    ASSERT_TRUE(Clock::setTimeScale(100000.0));
    EXPECT_EQ(Clock::now(), before) << "changing the rate must not make the clock jump";
    passWall(50);
    // 50 ms at 100000 times is 5000 s of game time.
    EXPECT_EQ(Clock::now() - before, 5000);
    EXPECT_DOUBLE_EQ(Clock::timeScale(), 100000.0);

    // Back to the wall clock's rate: from here it moves second for second, ahead by what it gained.
    ASSERT_TRUE(Clock::setTimeScale(1.0));
    const int64_t ahead = Clock::now() - wallNow();
    EXPECT_EQ(ahead, 5000);
    passWall(3000);
    EXPECT_EQ(Clock::now() - wallNow(), ahead);

    Clock::useSystemRate();
    EXPECT_EQ(Clock::now(), wallNow()) << "the head start is dropped";
}

TEST_F(TimeScaleTest, AFixedClockStaysFixedAndWaitsOnlyForAdvance) {
    ASSERT_TRUE(Clock::setTimeScale(1000.0));
    Clock::setNow(5000);
    passWall(20);
    EXPECT_EQ(Clock::now(), 5000);
    Clock::advance(60);
    EXPECT_EQ(Clock::now(), 5060);
}

TEST_F(TimeScaleTest, RatesThatAreNotPositiveNumbersAreRefused) {
    ASSERT_TRUE(Clock::setTimeScale(2.0));
    for (double bad : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(Clock::setTimeScale(bad)) << bad;
        EXPECT_DOUBLE_EQ(Clock::timeScale(), 2.0) << bad;
    }
    EXPECT_TRUE(loggedContaining("Clock: time scale"));

    const struct {
        const char* text;
        double factor;
    } texts[] = {{"60", 60.0}, {"2.5", 2.5}, {"", 0.0}, {"0", 0.0}, {"-5", 0.0}, {"fast", 0.0}, {"10x", 0.0}, {"inf", 0.0}};
    for (const auto& t : texts) EXPECT_DOUBLE_EQ(Clock::parseTimeScale(t.text), t.factor) << '"' << t.text << '"';
}

TEST_F(TimeScaleTest, NoScaleOrMoveTakesTheClockBackwardsOrOutOfItsRange) {
    const int64_t latest = Clock::kLatestMilliseconds / 1000;
    // A scale beyond the bound is refused: 1e15 and 1e308 once turned the clock negative.
    for (double huge : {1e15, 1e308, Clock::kMaxTimeScale * 2}) {
        const int64_t before = Clock::now();
        EXPECT_FALSE(Clock::setTimeScale(huge)) << huge;
        passWall(3);
        EXPECT_GE(Clock::now(), before) << huge;
        EXPECT_LE(Clock::now(), latest) << huge;
    }
    EXPECT_TRUE(loggedContaining("Clock: time scale 1e+15 refused; it is at most 1e+06."));

    // The largest scale runs a hundred years of wall time and stays in range.
    ASSERT_TRUE(Clock::setTimeScale(Clock::kMaxTimeScale));
    const int64_t started = Clock::now();
    passWall(1000);
    EXPECT_EQ(Clock::now() - started, 1000000);
    // The wall clock set back an hour: the game's time stays where it was, then goes on.
    const int64_t shown = Clock::now();
    passWall(-3600 * 1000);
    EXPECT_EQ(Clock::now(), shown);
    passWall(3600 * 1000 + 1);
    EXPECT_GE(Clock::now(), shown);

    // Near the end of the range the clock stops at its end instead of running past it.
    ASSERT_TRUE(Clock::setTimeScaleFrom(Clock::kMaxTimeScale, Clock::kLatestMilliseconds - 1000));
    passWall(5);
    EXPECT_EQ(Clock::now(), latest);
    passWall(100LL * 365 * 86400 * 1000);
    EXPECT_EQ(Clock::now(), latest);
    // A head start outside the range starts at its edge.
    ASSERT_TRUE(Clock::setTimeScaleFrom(2.0, std::numeric_limits<int64_t>::min()));
    EXPECT_EQ(Clock::now(), 0);

    // Moving a fixed clock saturates.
    Clock::setNow(1767225600);
    Clock::advance(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Clock::now(), std::numeric_limits<int64_t>::max());
    Clock::setNow(-5);
    Clock::advance(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Clock::now(), std::numeric_limits<int64_t>::min());

    Clock::useSystemTime();
    setenv(GameApplication::kTimeScaleVariable, "1e15", 1);
    EXPECT_FALSE(GameApplication::applyTimeScaleFromEnvironment());
    EXPECT_TRUE(loggedContaining("VELVETNOTE_TIME_SCALE=1e15 is above the largest time scale, 1e+06"));
}

TEST_F(TimeScaleTest, TheLaunchTakesTheTestersRateFromTheEnvironment) {
    setenv(GameApplication::kTimeScaleVariable, "3600", 1);
    EXPECT_TRUE(GameApplication::applyTimeScaleFromEnvironment());
    EXPECT_DOUBLE_EQ(Clock::timeScale(), 3600.0);
    EXPECT_TRUE(loggedContaining("3600 times as fast"));

    setenv(GameApplication::kTimeScaleVariable, "soon", 1);
    EXPECT_FALSE(GameApplication::applyTimeScaleFromEnvironment());
    EXPECT_DOUBLE_EQ(Clock::timeScale(), 3600.0);
    EXPECT_TRUE(loggedContaining("VELVETNOTE_TIME_SCALE=soon is not a positive number"));
}

TEST_F(TimeScaleTest, ARestartWithTheTestersRateCarriesOnTheFasterTimeline) {
    setenv(GameApplication::kTimeScaleVariable, "100000", 1);
    ASSERT_TRUE(GameApplication::applyTimeScaleFromEnvironment());
    passWall(50);
    const int64_t gameTime = Clock::now();
    ASSERT_EQ(gameTime - wallNow(), 5000);

    // A new process over the same saved game: its clock starts from the wall clock.
    Clock::useSystemRate();
    engine::KeyValueStore::closeShared();
    ASSERT_TRUE(GameApplication::applyTimeScaleFromEnvironment());
    EXPECT_EQ(Clock::now(), gameTime) << "the saved story must not move back in time";
    passWall(10);
    EXPECT_EQ(Clock::now(), gameTime + 1000) << "and it goes on at the tester's rate";

    // A damaged saved timeline starts from the wall clock, never behind it.
    engine::KeyValueStore::shared().setString(GameApplication::kTesterClockKey, "soon");
    Clock::useSystemRate();
    ASSERT_TRUE(GameApplication::applyTimeScaleFromEnvironment());
    EXPECT_EQ(Clock::now(), wallNow());
}

}  // namespace
