// A game killed at any moment keeps every value it had saved. A child saves through the
// saved-data API and reports each save once it returned; the parent kills it at a random
// moment, reopens the store and checks every reported value. The loop runs for about two
// seconds; VN_KILL_LOOP_SECONDS sets a longer run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "GameEngine/DataManager.h"
#include "TestEnvironment.h"
#include "engine/KeyValueStore.h"

namespace {

constexpr int kKeys = 24;

std::string keyFor(int n) { return "answered_M_" + std::to_string(n % kKeys); }

// Saves ever larger values round the keys and writes "key index\n" after each save.
[[noreturn]] void saveUntilKilled(int report, int start) {
    DataManager& data = *DataManager::getInstance();
    for (int n = start;; ++n) {
        data.saveData(keyFor(n), n, true);
        if (!engine::KeyValueStore::shared().lastError().empty()) _exit(3);
        const std::string line = std::to_string(n) + "\n";
        if (write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
    }
}

class SavedDataKillTest : public vntest::EngineTest {};

TEST_F(SavedDataKillTest, EveryReportedSaveSurvivesAKillAtARandomMoment) {
    const char* configured = std::getenv("VN_KILL_LOOP_SECONDS");
    const double seconds = configured ? std::atof(configured) : 2.0;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(2000, 40000);

    // The highest save reported for each key so far, over all runs.
    std::map<std::string, int> reported;
    int next = 0;
    int kills = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        DataManager::resetForTests();
        engine::KeyValueStore::closeShared();
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            saveUntilKilled(pipeEnds[1], next);
        }
        close(pipeEnds[1]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        ++kills;

        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
        close(pipeEnds[0]);
        // A line cut by the kill was never complete, so it is not a report.
        for (size_t at = 0, newline; (newline = text.find('\n', at)) != std::string::npos; at = newline + 1) {
            const int n = std::atoi(text.c_str() + at);
            reported[keyFor(n)] = n;
            next = n + 1;
        }

        DataManager::resetForTests();
        DataManager& data = *DataManager::getInstance();
        ASSERT_TRUE(engine::KeyValueStore::shared().isOpen());
        for (const auto& [key, value] : reported) {
            // A save may have landed after its report was cut off, never before it.
            const int stored = data.loadData(key, -1, true);
            ASSERT_GE(stored, value) << key << " after " << kills << " kills";
            ASSERT_EQ(stored % kKeys, value % kKeys) << key;
        }
        // The next child starts past anything that may have landed unreported.
        for (int k = 0; k < kKeys; ++k) next = std::max(next, data.loadData(keyFor(k), -1, true) + 1);
    }
    EXPECT_GT(kills, 0);
    EXPECT_FALSE(reported.empty());
    std::printf("saved-data kill loop: %d kills, %zu keys checked, %d saves\n", kills, reported.size(), next);
}

}  // namespace
