// Saved data and localized text on the per-frame path: an enciphered load, a flushed save,
// an indexed lookup, and parsing a story-sized language document.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "TestEnvironment.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/StringUtils.h"

namespace {

// A fresh writable folder and store, quiet log, and the given resource root.
void freshEnvironment(const std::string& resourceRoot) {
    engine::Log::setEchoToStderr(false);
    engine::FileSystem::setWritableDir(vntest::makeTempDir());
    engine::FileSystem::setResourceRoot(resourceRoot);
    // The folders are set before these resets, so the instances the benchmarks fetch afterwards
    // start out under the new paths.
    engine::KeyValueStore::resetForTests();
    DataManager::resetForTests();
    LocaleManager::resetForTests();
}

// Stores one value, then times repeated loads of that same key, so the save stays outside the
// measured loop.
void loadEncipheredInt(benchmark::State& state) {
    freshEnvironment(VN_RESOURCE_DIR);
    DataManager& data = *DataManager::getInstance();
    data.saveData("answered_M_3", 123456, true);
    for (auto _ : state) benchmark::DoNotOptimize(data.loadData("answered_M_3", 0, true));
    // The fallback 0 differs from the stored 123456, so a load that fell back to it is reported as
    // an error too.
    if (data.loadData("answered_M_3", 0, true) != 123456) state.SkipWithError("wrong value");
}
// Each repetition runs the whole function again, setup included, and only the statistics over the
// five are reported.
BENCHMARK(loadEncipheredInt)->Repetitions(5)->ReportAggregatesOnly(true);

void saveIntWithFlush(benchmark::State& state) {
    freshEnvironment(VN_RESOURCE_DIR);
    DataManager& data = *DataManager::getInstance();
    int value = 0;
    // The value grows before each save (1, 2, 3, ...), so no iteration writes the number already
    // stored.
    for (auto _ : state) data.saveData("affection_M_3", ++value, true);
}
BENCHMARK(saveIntWithFlush)->Repetitions(5)->ReportAggregatesOnly(true);

void getStringThreeIndexPath(benchmark::State& state) {
    freshEnvironment(std::string(VN_TEST_DATA_DIR) + "/locale_fixture");
    // The final 1 replaces an LC_ALL that is already set. The change holds for the whole process
    // and outlasts this benchmark.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    LocaleManager& locale = *LocaleManager::getInstance();
    // The index list is built in each iteration, so its construction counts in the measured time.
    for (auto _ : state) benchmark::DoNotOptimize(locale.getString("NESTED", {2, 0, 5}, ""));
    if (locale.getString("NESTED", {2, 0, 5}, "") != "c05") state.SkipWithError("wrong text");
}
BENCHMARK(getStringThreeIndexPath)->Repetitions(5)->ReportAggregatesOnly(true);

// About 1 MB shaped like the story script: per-character members holding arrays of
// entries, each an array of message texts, plus many plain texts.
std::string storySizedDocument() {
    std::string json = "{";
    int member = 0;
    // The size is in UTF-8 bytes and is tested only between members, so the text ends slightly
    // above 1,048,576 bytes with its last member whole.
    while (json.size() < 1024 * 1024) {
        if (member > 0) json += ",";
        // Members 0, 4, 8 and so on are plain texts; the others are arrays of 8 entries with 4
        // texts each, 32 texts per member.
        if (member % 4 == 0) {
            json += engine::format("\"TEXT_%d\":\"こんにちは、今日はいい天気ですね。 Line %d\"", member, member);
        } else {
            json += engine::format("\"M_Q_%d\":[", member);
            for (int entry = 0; entry < 8; ++entry) {
                json += entry ? ",[" : "[";
                for (int line = 0; line < 4; ++line)
                    json += engine::format("%s\"%d-%d: 今夜は少しだけ話せる？ I saved a seat for you.\"", line ? "," : "",
                                           entry, line);
                json += "]";
            }
            json += "]";
        }
        ++member;
    }
    return json + "}";
}

void parseOneMegabyteDocument(benchmark::State& state) {
    const std::string root = vntest::makeTempDir();
    const std::string text = storySizedDocument();
    // The name is appended directly, so root must end in a slash for the file to land inside the
    // folder.
    engine::FileSystem::writeFile(root + "localized_ja.json", text);
    freshEnvironment(root);
    LocaleManager& locale = *LocaleManager::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(locale.loadDocument(Language::Japanese));
    if (!locale.loadDocument(Language::Japanese)->isObject()) state.SkipWithError("document did not parse");
    // Iterations times document size gives a bytes-per-second figure; the checking load above is
    // not among the iterations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    std::filesystem::remove_all(root);
}
BENCHMARK(parseOneMegabyteDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
