#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "App/GameApplication.h"
#include "TestEnvironment.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"

namespace {

using engine::Clock;

// Real time passes here: these tests release the fixed clock and leave the plain system
// time behind them.
class TimeScaleTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        vntest::EngineTest::SetUp();
        Clock::useSystemTime();
    }
    void TearDown() override {
        Clock::useSystemRate();
        unsetenv(GameApplication::kTimeScaleVariable);
        vntest::EngineTest::TearDown();
    }
    static int64_t wallNow() {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

TEST_F(TimeScaleTest, AFasterClockStartsWhereItWasAndRunsThatManyTimesAsFast) {
    const int64_t before = Clock::now();
    ASSERT_TRUE(Clock::setTimeScale(100000.0));
    EXPECT_LE(std::llabs(Clock::now() - before), 1) << "changing the rate must not make the clock jump";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // 50 ms at 100000 times is at least 5000 s of game time.
    EXPECT_GE(Clock::now() - before, 4999);
    EXPECT_DOUBLE_EQ(Clock::timeScale(), 100000.0);

    // Back to the wall clock's rate: from here it moves second for second, ahead by what it gained.
    ASSERT_TRUE(Clock::setTimeScale(1.0));
    const int64_t ahead = Clock::now() - wallNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LE(std::llabs((Clock::now() - wallNow()) - ahead), 1);
    EXPECT_GE(ahead, 4999);

    Clock::useSystemRate();
    EXPECT_LE(std::llabs(Clock::now() - wallNow()), 1) << "the head start is dropped";
}

TEST_F(TimeScaleTest, AFixedClockStaysFixedAndWaitsOnlyForAdvance) {
    ASSERT_TRUE(Clock::setTimeScale(1000.0));
    Clock::setNow(5000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int64_t gameTime = Clock::now();
    ASSERT_GE(gameTime - wallNow(), 4999);

    // A new process over the same saved game: its clock starts from the wall clock.
    Clock::useSystemRate();
    engine::KeyValueStore::closeShared();
    ASSERT_TRUE(GameApplication::applyTimeScaleFromEnvironment());
    EXPECT_GE(Clock::now(), gameTime) << "the saved story must not move back in time";

    // A damaged saved timeline starts from the wall clock, never behind it.
    engine::KeyValueStore::shared().setString(GameApplication::kTesterClockKey, "soon");
    Clock::useSystemRate();
    ASSERT_TRUE(GameApplication::applyTimeScaleFromEnvironment());
    EXPECT_LE(std::llabs(Clock::now() - wallNow()), 1);
}

}  // namespace
