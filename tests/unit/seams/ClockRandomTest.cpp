/*
 * Pins the parts of Clock and Random that make other tests repeatable: a time that can be fixed
 * and a generator that can be seeded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/Clock.h"
#include "engine/Random.h"

TEST(Clock, FixesAdvancesAndReleases) {
    engine::Clock::setNow(1000);
    EXPECT_EQ(engine::Clock::now(), 1000);
    engine::Clock::advance(86400);
    EXPECT_EQ(engine::Clock::now(), 87400);
    // Releasing the clock also keeps the fixed time from leaking into later tests in the same
    // process.
    engine::Clock::useSystemTime();
    EXPECT_NEAR(static_cast<double>(engine::Clock::now()), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(Clock, LocalTimeFollowsTheZone) {
    setenv("TZ", "Asia/Tokyo", 1);
    // The C library rereads TZ here. Time 0 is midnight UTC, so Tokyo shows 9 o'clock, and tm_year
    // counts from 1900.
    tzset();
    const std::tm tokyo = engine::Clock::localTime(0);
    EXPECT_EQ(tokyo.tm_hour, 9);
    EXPECT_EQ(tokyo.tm_year, 70);
}

TEST(Random, SameSeedSameDrawsWithinInclusiveBounds) {
    engine::Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(engine::Random::intInRange(3, 7));
    engine::Random::seed(42);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 200; ++i) {
        const int v = engine::Random::intInRange(3, 7);
        EXPECT_EQ(v, first[i]);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 7);
        sawLo |= v == 3;
        sawHi |= v == 7;
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(engine::Random::intInRange(5, 5), 5);
    // Reversed bounds return the first argument.
    EXPECT_EQ(engine::Random::intInRange(9, 2), 9);
}
