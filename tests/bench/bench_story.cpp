// The story engine's per-frame cost: the cast roster's process over thirteen unlocked
// conversations with nothing due, and a tick that delivers an entry to all thirteen; and
// the roster's creation (the game's start-up) over a saved answered count far past the
// script, as a damaged or tampered store holds it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "Story/GameDataManager.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StringUtils.h"

namespace {

constexpr int64_t kNow = 1767225600;

/// The benchmarks' temporary folder (store and document), removed when they end.
std::string folder;

/// A fresh store and the fixture document; every character of the male cast unlocked long ago.
GameDataManager& freshRoster() {
    if (folder.empty()) {
        char pattern[] = "/tmp/bench-story-XXXXXX";
        folder = std::string(mkdtemp(pattern)) + "/";
        const std::string document = engine::FileSystem::readString(std::string(VN_TEST_DATA_DIR) + "/story_fixture.json");
        std::filesystem::create_directories(folder + "resources");
        for (const char* language : {"en", "ja", "sh", "zh"})
            engine::FileSystem::writeFile(folder + "resources/localized_" + language + ".json", document);
    }
    engine::Log::setEchoToStderr(false);
    GameDataManager::resetForTests();
    LocaleManager::resetForTests();
    DataManager::resetForTests();
    engine::FileSystem::setWritableDir(folder);
    engine::FileSystem::setResourceRoot(folder + "resources/");
    engine::KeyValueStore::resetForTests();
    engine::Clock::setNow(kNow);
    engine::Random::seed(1);
    DataManager::getInstance()->saveData("gender", std::string("F"), true);
    DataManager::getInstance()->saveData("FirstPlayTime_F", std::to_string(kNow - 100000), true);
    return *GameDataManager::getInstance();
}

void answerAll(GameDataManager& roster) {
    for (int i = 0; i < CAST_SIZE; ++i)
        for (int place = 0; place < 3; ++place)
            if (roster.conversation(i).choiceAt(place) == 0) {
                roster.checkAnswer(i, place);
                break;
            }
}

void BM_ProcessNothingDue(benchmark::State& state) {
    GameDataManager& roster = freshRoster();
    roster.process(0);  // delivers every first entry
    answerAll(roster);  // every conversation now waits 300 s or more
    engine::Clock::advance(60);
    roster.process(0);  // read marks shown
    for (auto _ : state) roster.process(1.0f / 60);
    if (roster.getAnswered(0) != 1 || roster.conversation(0).messageReady()) state.SkipWithError("something was due");
}
BENCHMARK(BM_ProcessNothingDue);

void BM_ProcessDeliveringToAll(benchmark::State& state) {
    GameDataManager& roster = freshRoster();
    roster.process(0);
    for (auto _ : state) {
        state.PauseTiming();
        roster.switchOrRetry(0);  // all waits 0: the next tick delivers entry 0 everywhere
        state.ResumeTiming();
        roster.process(1.0f / 60);
    }
    for (int i = 0; i < CAST_SIZE; ++i)
        if (!roster.conversation(i).messageReady()) state.SkipWithError("not delivered");
}
BENCHMARK(BM_ProcessDeliveringToAll)->Unit(benchmark::kMicrosecond);

// What process() would spend if it read the saved wait start of all thirteen conversations
// from the store every frame (deciphering each), which is why the conversations keep it in
// memory beside the saved copy.
void BM_ReadSavedTimesOfThirteen(benchmark::State& state) {
    GameDataManager& roster = freshRoster();
    roster.process(0);
    for (auto _ : state)
        for (int i = 0; i < CAST_SIZE; ++i) benchmark::DoNotOptimize(roster.getNewestTime(i));
}
BENCHMARK(BM_ReadSavedTimesOfThirteen);

// Start-up with "answered_M_0" at the given count, read from the real store. The counter
// "log_lines" is the number of log lines one creation writes.
void BM_RosterCreationWithSavedAnsweredCount(benchmark::State& state) {
    freshRoster();
    DataManager::getInstance()->saveData("answered_M_0", static_cast<int>(state.range(0)), true);
    int64_t lines = 0;
    engine::Log::setSink([&lines](const std::string&) { ++lines; });
    int64_t creations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameDataManager::resetForTests();
        state.ResumeTiming();
        benchmark::DoNotOptimize(GameDataManager::getInstance());
        ++creations;
    }
    engine::Log::clearSink();
    state.counters["log_lines"] = static_cast<double>(lines) / static_cast<double>(creations);
    // The fixture's first message list is far shorter than any count but 0.
    if (state.range(0) > 0 && !GameDataManager::getInstance()->isFinish(0))
        state.SkipWithError("a count past the script is not complete");
}
BENCHMARK(BM_RosterCreationWithSavedAnsweredCount)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(1000000)
    ->Arg(2147483647)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    GameDataManager::resetForTests();
    DataManager::resetForTests();
    engine::KeyValueStore::closeShared();
    if (!folder.empty()) std::filesystem::remove_all(folder);
    return 0;
}
