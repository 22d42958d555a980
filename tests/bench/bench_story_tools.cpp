// The writers' tools on the shipped documents: one route simulated (what story-sim prints,
// --html, --watch and --stats run), the four documents checked with the writers' warnings,
// the timeline page drawn. Writers rebuild, check and simulate after every edit, so these
// stay well under a second together (build.py itself takes about 0.1 s).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "StoryCheck.h"
#include "StorySimulator.h"
#include "TimelinePage.h"
#include "engine/Log.h"

namespace {

std::string resource(const std::string& language) {
    return std::string(VN_RESOURCE_DIR) + "/localized_" + language + ".json";
}

SimulationSettings route(const char* castCode) {
    SimulationSettings settings;
    settings.documentPath = resource("ja");
    settings.castCode = castCode;
    return settings;
}

void BM_SimulateRoute(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    const SimulationSettings settings = route("M");
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(StorySimulator(settings).run(error));
    }
}
BENCHMARK(BM_SimulateRoute)->Unit(benchmark::kMillisecond);

void BM_CheckFourDocuments(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    const std::vector<std::string> paths = {resource("ja"), resource("sh"), resource("zh"), resource("en")};
    for (auto _ : state) benchmark::DoNotOptimize(storycheck::checkFiles(paths));
}
BENCHMARK(BM_CheckFourDocuments)->Unit(benchmark::kMillisecond);

void BM_TimelinePage(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    std::string error;
    const SimulationResult result = StorySimulator(route("F")).run(error);
    for (auto _ : state) benchmark::DoNotOptimize(TimelinePage::html(result));
}
BENCHMARK(BM_TimelinePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
