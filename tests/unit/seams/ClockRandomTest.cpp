/*
 * Pins down the time and random sources that tests can control: a clock that can be fixed, moved
 * on and released, text formed from local time, and a seeded generator. The zone tests set TZ for
 * the whole process, so a test that depends on the zone sets its own first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/LocalTimeText.h"
#include "engine/Random.h"

TEST(Clock, FixesAdvancesAndReleases) {
    engine::Clock::setNow(1000);
    EXPECT_EQ(engine::Clock::now(), 1000);
    engine::Clock::advance(86400);
    EXPECT_EQ(engine::Clock::now(), 87400);
    engine::Clock::useSystemTime();
    EXPECT_NEAR(static_cast<double>(engine::Clock::now()), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(Clock, LocalTimeFollowsTheZone) {
    setenv("TZ", "Asia/Tokyo", 1);
    // Makes the C library take up the changed TZ before the conversion below.
    tzset();
    const std::tm tokyo = engine::Clock::localTime(0);
    EXPECT_EQ(tokyo.tm_hour, 9);
    // tm_year counts from 1900, so 70 is 1970.
    EXPECT_EQ(tokyo.tm_year, 70);
}

TEST(LocalTimeText, StampsAndDatesAreLocalAndZeroPadded) {
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    struct Case {
        int64_t epoch;
        const char* stamp;
        const char* date;
    };
    // 1767225600 is midnight UTC on 1 January 2026 and Tokyo is nine hours ahead: 3723 seconds
    // later is 01:02:03 UTC, hence 10:02:03 in the stamp.
    const Case cases[] = {
        {0, "19700101090000", "1970/01/01"},                      // 09:00 in Tokyo: the zone counts
        {1767225600 - 9 * 3600 - 1, "20251231235959", "2025/12/31"},  // one second before local midnight
        {1767225600 + 3723, "20260101100203", "2026/01/01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.epoch);
        EXPECT_EQ(engine::LocalTimeText::stamp(c.epoch), c.stamp);
        EXPECT_EQ(engine::LocalTimeText::date(c.epoch), c.date);
    }
    const std::tm local = engine::Clock::localTime(0);
    EXPECT_EQ(engine::LocalTimeText::format(local, "%Y%m%d-%H%M%S"), "19700101-090000");
    // Too long for the text buffer: empty, not cut or overrun.
    EXPECT_EQ(engine::LocalTimeText::format(0, std::string(80, 'x').c_str()), "");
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
    // Both bounds belong to the range, and 200 draws over five values are plenty to meet each of
    // them.
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(engine::Random::intInRange(5, 5), 5);
    // Bounds given in the wrong order yield the first argument instead of a draw.
    EXPECT_EQ(engine::Random::intInRange(9, 2), 9);
}
