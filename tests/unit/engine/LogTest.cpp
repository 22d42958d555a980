/*
 * Sends lines through the log at different levels and compares what each receiver gets: the
 * fixture's plain record, a leveled sink and standard error. The level travels beside the text and
 * never alters it. The echo level filters standard error only, so the sink still receives lines
 * that are not echoed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestEnvironment.h"
#include "engine/Log.h"

using engine::Log;

class LogTest : public vntest::EngineTest {};

TEST_F(LogTest, LinesCarryALevelWithoutChangingTheirText) {
    Log::write("Plain: written");
    Log::print("Plain: %d printed", 2);
    EXPECT_TRUE(logged("Plain: written"));  // a sink without levels still gets every line as written
    EXPECT_TRUE(logged("Plain: 2 printed"));

    // Only lines written after the sink is set are expected here; the two above are not replayed
    // to it.
    std::vector<std::pair<Log::Level, std::string>> lines;
    Log::setLeveledSink([&](Log::Level level, const std::string& line) { lines.emplace_back(level, line); });
    Log::print("Info: %s", "a");
    Log::warning("Warn: %s", "b");
    Log::error("Fail: %s", "c");
    Log::write(Log::Level::Warning, "Warn: written");
    const std::vector<std::pair<Log::Level, std::string>> expected = {
        {Log::Level::Info, "Info: a"},
        {Log::Level::Warning, "Warn: b"},
        {Log::Level::Error, "Fail: c"},
        {Log::Level::Warning, "Warn: written"},
    };
    EXPECT_EQ(lines, expected);

    // Standard error can be kept to the lines that matter; sinks still hear everything.
    Log::setEchoLevel(Log::Level::Warning);
    testing::internal::CaptureStderr();
    Log::print("Quiet: info");
    Log::error("Loud: error");
    const std::string echoed = testing::internal::GetCapturedStderr();
    // The echo level is static and outlives this test; the next one relies on Info lines being
    // echoed.
    Log::setEchoLevel(Log::Level::Info);
    EXPECT_EQ(echoed, "Loud: error\n");
    // Two more than before: the info line kept off standard error reached the sink along with the
    // error.
    EXPECT_EQ(lines.size(), expected.size() + 2);
}

TEST_F(LogTest, DebugLinesReachTheSinkButNotStandardErrorAtTheDefaultLevel) {
    std::vector<std::pair<Log::Level, std::string>> lines;
    Log::setLeveledSink([&](Log::Level level, const std::string& line) { lines.emplace_back(level, line); });
    testing::internal::CaptureStderr();
    Log::debug("Detail: %d", 1);
    Log::print("Info: shown");
    // Debug ranks below Info, so at this echo level only the second line is echoed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Info: shown\n");
    const std::vector<std::pair<Log::Level, std::string>> expected = {{Log::Level::Debug, "Detail: 1"},
                                                                       {Log::Level::Info, "Info: shown"}};
    EXPECT_EQ(lines, expected);
}
