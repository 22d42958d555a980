/*
 * Checks how the time manager turns 14-digit stamps, text, the local clock and server replies into
 * broken-down times, and what it tells its listener around a pause. A pause records a time
 * silently; a resume reports the seconds slept and then the new time. With no server set the clock
 * answers at once, whereas with one the test has to pump the main thread until the reply is
 * handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/TimeManager.h"
#include "GameEngine/TimeUpdateListener.h"
#include "MainThreadPump.h"
#include "LoopbackServer.h"
#include "TestEnvironment.h"
#include "engine/Clock.h"
#include "engine/net/HttpRequest.h"

namespace {

struct RecordingTimeListener : TimeUpdateListener {
    // Both callbacks write to one list, so comparing it checks their order as well as their
    // values.
    std::vector<std::string> events;
    SmartTime last;
    void onTimeUpdated(const SmartTime& time) override {
        last = time;
        events.push_back("updated " + std::to_string(time.stamp));
    }
    void onSleepTime(int64_t seconds) override { events.push_back("sleep " + std::to_string(seconds)); }
};

// Epoch seconds of a local wall-clock time (the tests run with TZ=Asia/Tokyo).
int64_t localEpoch(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // The C structure counts years from 1900 and months from 0, so March 2025 becomes 125 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out for itself whether summer time applies.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

class TimeManagerTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        time().setTimeUpdateListener(&listener);
    }
    static TimeManager& time() { return *TimeManager::getInstance(); }
    // Numbers are not padded with zeros, so 03:04:05 reads "3:4:5".
    static std::string fields(const SmartTime& t) {
        return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
               std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
    }

    RecordingTimeListener listener;
};

TEST_F(TimeManagerTest, StampsBreakDownAndOnlyLaterThanTheEarliestAreValid) {
    struct Case {
        int64_t stamp;
        const char* fields;
        int64_t kept;
    };
    // The digits are year, month, day, hour, minute and second. The limit itself, 20171013185200,
    // is refused and one second later is accepted.
    const Case cases[] = {
        {20240102030405, "2024-1-2 3:4:5", 20240102030405},
        {20171013185201, "2017-10-13 18:52:1", 20171013185201},
        {20171013185200, "0-0-0 0:0:0", 0},
        {0, "0-0-0 0:0:0", 0},
        {-5, "0-0-0 0:0:0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        clearLog();
        const SmartTime t = TimeManager::loadSmartTime(c.stamp);
        EXPECT_EQ(fields(t), c.fields);
        EXPECT_EQ(t.stamp, c.kept);
        // Compares two truth values: the warning must appear for refused stamps and must be absent
        // for valid ones.
        EXPECT_EQ(logged("loadSmartTime return. Timestamp " + std::to_string(c.stamp) + " is incorrect."), c.kept == 0);
    }
}

TEST_F(TimeManagerTest, StringToLongReadsDecimalTextOrGivesMinusOne) {
    // Text is read as a floating-point number and cut to an integer, so "42.9" gives 42. 1e30 fits
    // a double but not 64 bits, and 1e400 fits neither; both give -1.
    const std::pair<const char*, int64_t> cases[] = {
        {"20240102030405", 20240102030405}, {"42.9", 42}, {" 7\n", 7}, {"-3", -3},     {"1e3", 1000},
        {"", -1},           {"abc", -1},    {"nan", -1},  {"inf", -1}, {"1e30", -1}, {"1e400", -1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(TimeManager::stringToLong(text), value) << '"' << text << '"';
}

TEST_F(TimeManagerTest, LocalBackgroundAcrossMidnightMeasuresTheSleep) {
    engine::Clock::setNow(localEpoch(2025, 3, 9, 23, 50, 0));
    time().pause();
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(time().getPauseTime().stamp, 20250309235000);

    engine::Clock::setNow(localEpoch(2025, 3, 10, 0, 10, 30));
    time().resume();
    // From 23:50:00 to 0:10:30 is 20 minutes 30 seconds, or 1230. Subtracting the stamps as plain
    // numbers would give 766030.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"sleep 1230", "updated 20250310001030"}));
    EXPECT_EQ(fields(time().getTime()), "2025-3-10 0:10:30");

    time().updateTime("tick");  // any other tag only updates the current time
    EXPECT_EQ(listener.events.back(), "updated 20250310001030");
    EXPECT_EQ(listener.events.size(), 3u);
}

TEST_F(TimeManagerTest, LocalTimeRecordAndSleepTimeAgreeWithTheClock) {
    const std::tm local = engine::Clock::localTime(localEpoch(2026, 12, 31, 22, 5, 9));
    const SmartTime t = TimeManager::loadSmartTime(local);
    EXPECT_EQ(fields(t), "2026-12-31 22:5:9");
    EXPECT_EQ(t.stamp, 20261231220509);
    // 22:05:09 to midnight is 1 hour 54 minutes 51 seconds, or 6891, across the change of year.
    // Swapping the arguments flips the sign.
    EXPECT_EQ(TimeManager::calculateSleepTime(t, TimeManager::loadSmartTime(20270101000000)), 6891);
    EXPECT_EQ(TimeManager::calculateSleepTime(TimeManager::loadSmartTime(20270101000000), t), -6891);
}

TEST_F(TimeManagerTest, ServerRepliesSetTheTimesAndFailuresLeaveThemAlone) {
    vntest::LoopbackServer server;
    time().setServer(server.url("/now"));
    server.setReply(200, "20240102030405");
    time().pause();
    // A pause sends no event, so the stored pause time is the thing to wait for.
    ASSERT_TRUE(vntest::pumpUntil([] { return TimeManager::getInstance()->getPauseTime().stamp != 0; }));
    EXPECT_EQ(fields(time().getPauseTime()), "2024-1-2 3:4:5");
    EXPECT_TRUE(listener.events.empty());

    server.setReply(200, "20240102040405");
    time().resume();
    ASSERT_TRUE(vntest::pumpUntil([&] { return listener.events.size() == 2u; }));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"sleep 3600", "updated 20240102040405"}));

    // The body is a valid later stamp on purpose: the status alone must keep it from being used.
    server.setReply(500, "20250101000000");
    time().resume();
    ASSERT_TRUE(vntest::pumpUntil([&] { return loggedContaining("TimeManager: Timestamp server response failed"); }));
    EXPECT_TRUE(logged("TimeManager: Timestamp server response failed, error buffer: HTTP status 500"));
    EXPECT_EQ(time().getTime().stamp, 20240102040405);
    EXPECT_EQ(listener.events.size(), 2u);

    clearLog();
    // A 200 reply with unreadable text is not treated as a failure. It becomes -1, then the
    // all-zero time, and the listener still gets its two events.
    server.setReply(200, "soon");
    time().resume();
    ASSERT_TRUE(vntest::pumpUntil([&] { return listener.events.size() == 4u; }));
    EXPECT_TRUE(logged("loadSmartTime return. Timestamp -1 is incorrect."));
    EXPECT_EQ(fields(time().getTime()), "0-0-0 0:0:0");
    // One pause and three resumes, each with a request of its own.
    EXPECT_EQ(server.requests().size(), 4u);
    EXPECT_EQ(server.requests()[0].head.rfind("GET /now HTTP/1.1\r\n", 0), 0u);

    time().onHttpRequestCompleted(nullptr, nullptr);  // no reply object: nothing
    EXPECT_EQ(listener.events.size(), 4u);
}

TEST_F(TimeManagerTest, UnreachableServerIsLogged) {
    time().setServer("http://127.0.0.1:1/now");
    time().resume();
    ASSERT_TRUE(vntest::pumpUntil([&] { return loggedContaining("TimeManager: Timestamp server response failed"); }));
    // A failed request reports neither a sleep nor an update.
    EXPECT_TRUE(listener.events.empty());
}

}  // namespace
