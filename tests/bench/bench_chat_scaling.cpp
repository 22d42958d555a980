// How the chat's cost grows with its history: one conversation holding 80, 500, 2,000 and
// 10,000 entries (character 0's script repeated, played on the roster alone) on the 640 x 960
// phone frame under the offscreen software renderer. Each benchmark reports what its name says;
// "memory added" is the heap in use and resident memory an open chat adds to a closed one, and the finished
// chat's idle cost is measured in real time (three seconds of 60 frames a second), offscreen and
// in a desktop window (run under a display for that one).
//
//   build/tests/bench/bench_chat_scaling --benchmark_filter=Open
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ChatBench.h"
#include "IdleSample.h"
#include "Chat/TalkLayer.h"
#include "Main/LayerManager.h"
#include "engine/Label.h"
#include "engine/View.h"
#include "engine/ui/ScrollView.h"

namespace {

using benchsupport::entriesPerScript;
using Steady = std::chrono::steady_clock;

/// A chat with character 0 after `entries` completed entries; the script holds one pass
/// more, so the conversation goes on and new messages can still come. The chat is open and
/// has settled (its slide-in and gauge are over).
struct LongChat : benchsupport::ScreenBench {
    TalkLayer* talk = nullptr;
    int entries = 0;

    explicit LongChat(int wanted, bool finished = false) {
        const int repeats = wanted / entriesPerScript() + (finished ? 0 : 1);
        startReturningPlayer(benchsupport::makeRepeatedStoryRoot(folder, repeats), 10);
        benchsupport::playUntil(finished ? wanted + 1 : wanted);
        entries = GameDataManager::getInstance()->getAnswered(0);
        runMainScene();
        open();
        engine::testing::runFor(1.5f);
    }

    void open() {
        LayerManager::getInstance()->showTalkLayer(0);
        talk = LayerManager::getInstance()->talkLayer();
    }
    /// Closes the chat as the back button does and lets the slide-out end.
    void close() {
        talk->closeBtnCallback(TalkLayer::CloseTarget::Chat);
        engine::testing::runFor(0.3f);
    }
    /// Steps frames until one is presented (at most `limit`).
    static void untilPresented(int limit = 10) {
        engine::Director& director = engine::Director::instance();
        const uint64_t before = director.framesPresented();
        for (int k = 0; k < limit && director.framesPresented() == before; ++k) engine::testing::runFrames(1);
    }
    /// Plays the conversation on the roster until its next entry came (not yet seen by the
    /// chat), answering and opening what waits.
    static bool deliverNextEntry() {
        GameDataManager* roster = GameDataManager::getInstance();
        for (int step = 0; step < 2000; ++step) {
            if (roster->isNewCome(0, false)) return true;
            benchsupport::answerWhatWaits();
            engine::Clock::advance(30);
            roster->process(0.0f);
        }
        return false;
    }
};

bool checkLength(benchmark::State& state, const LongChat& chat) {
    if (chat.entries >= state.range(0)) return true;
    state.SkipWithError(("the conversation stopped at entry " + std::to_string(chat.entries)).c_str());
    return false;
}

double seconds(Steady::duration d) { return std::chrono::duration<double>(d).count(); }

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Entries(benchmark::internal::Benchmark* b) {
    for (int entries : {80, 500, 2000, 10000}) b->Arg(entries);
    b->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}

// The chat's build alone (init for the character, as the overlay manager calls it).
void BM_ChatBuild(benchmark::State& state) {
    LongChat chat(static_cast<int>(state.range(0)));
    if (!checkLength(state, chat)) return;
    for (auto _ : state) chat.talk->init(0);
    state.counters["entries"] = chat.entries;
}
BENCHMARK(BM_ChatBuild)->Apply(Entries)->Iterations(3);

// Opening: from the tap's call (the overlay manager opens the chat) to the first presented
// frame, build and drawing included.
void BM_ChatOpen(benchmark::State& state) {
    LongChat chat(static_cast<int>(state.range(0)));
    if (!checkLength(state, chat)) return;
    for (auto _ : state) {
        state.PauseTiming();
        chat.close();
        state.ResumeTiming();
        chat.open();
        LongChat::untilPresented();
    }
}
BENCHMARK(BM_ChatOpen)->Apply(Entries)->Iterations(3);

// The first frame after a build, where the new entries are drawn for the first time.
void BM_ChatFirstFrameAfterBuild(benchmark::State& state) {
    LongChat chat(static_cast<int>(state.range(0)));
    if (!checkLength(state, chat)) return;
    for (auto _ : state) {
        state.PauseTiming();
        chat.talk->init(0);
        state.ResumeTiming();
        LongChat::untilPresented();
    }
}
BENCHMARK(BM_ChatFirstFrameAfterBuild)->Apply(Entries)->Iterations(3);

// Memory an open chat adds to the same process with the chat closed (after its first
// frames), in megabytes: the heap in use ("heap_MB", exact whatever the heap's fragmentation;
// the software renderer's pictures live there too) and the resident memory ("added_MB").
// The time reported is meaningless here.
void BM_ChatMemoryAdded(benchmark::State& state) {
    LongChat chat(static_cast<int>(state.range(0)));
    if (!checkLength(state, chat)) return;
    auto heapMegabytes = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    };
    double added = 0.0, heap = 0.0;
    for (auto _ : state) {
        chat.close();
        malloc_trim(0);
        const double closed = benchsupport::residentMegabytes();
        const double closedHeap = heapMegabytes();
        chat.open();
        engine::testing::runFor(0.5f);
        malloc_trim(0);
        added = benchsupport::residentMegabytes() - closed;
        heap = heapMegabytes() - closedHeap;
    }
    state.counters["added_MB"] = added;
    state.counters["heap_MB"] = heap;
    state.counters["rows"] = static_cast<double>(chat.talk->builtRowCount());
    state.counters["pictures_MB"] = static_cast<double>(engine::Label::pictureBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ChatMemoryAdded)->Apply(Entries)->Iterations(1);

// One wheel notch and the frame it draws, up through the history from its bottom end and
// back down at the top; the median frame is reported ("median_ms").
void BM_ChatScrollFrame(benchmark::State& state) {
    LongChat chat(static_cast<int>(state.range(0)));
    if (!checkLength(state, chat)) return;
    engine::ScrollView* view = chat.talk->messageView();
    const engine::Vec2 over = view->convertToWorldSpace(
        engine::Vec2(view->contentSize().width / 2.0f, view->contentSize().height / 2.0f));
    std::vector<double> frames;
    int direction = 1;
    for (auto _ : state) {
        const auto start = Steady::now();
        if (!engine::testing::turnWheel(over, direction)) direction = -direction;
        engine::testing::runFrames(1);
        frames.push_back(seconds(Steady::now() - start) * 1e3);
        const float y = view->innerContainerPosition().y;
        const float top = view->contentSize().height - view->innerContainerSize().height;
        if (y <= top + 1.0f) direction = -1;
        if (y >= -1.0f && direction < 0) direction = 1;
    }
    state.counters["median_ms"] = median(frames);
}
BENCHMARK(BM_ChatScrollFrame)->Apply(Entries)->Iterations(120);

// A new message while the chat is open: the poll that takes it in and the frame that shows it.
void BM_ChatNewMessageWhileOpen(benchmark::State& state) {
    LongChat chat(static_cast<int>(state.range(0)));
    if (!checkLength(state, chat)) return;
    for (auto _ : state) {
        state.PauseTiming();
        const bool delivered = LongChat::deliverNextEntry();
        state.ResumeTiming();
        if (!delivered) {
            state.SkipWithError("no new entry came");
            break;
        }
        chat.talk->process();
        LongChat::untilPresented();
    }
}
BENCHMARK(BM_ChatNewMessageWhileOpen)->Apply(Entries)->Iterations(4);

// A finished good-ending chat (four passes through the script) left alone: its CPU share of one core and the
// frames presented over three seconds of 60 frames a second in real time.
/// Leaves a finished good-ending chat alone for three seconds of 60 frames a second, each
/// iteration; reports the CPU share of this process (all threads) and the frames presented.
void idleInFinishedChat(benchmark::State& state) {
    vntest::IdleSample idle;
    for (auto _ : state) idle = vntest::measureIdle(std::chrono::seconds(3));
    state.counters["cpu_percent"] = idle.cpuPercent;
    state.counters["frames"] = static_cast<double>(idle.frames);
    state.counters["region_frames"] = static_cast<double>(idle.regionFrames);
}

void BM_FinishedChatIdle(benchmark::State& state) {
    LongChat chat(4 * entriesPerScript(), true);
    if (!GameDataManager::getInstance()->isFinish(0)) {
        state.SkipWithError("the conversation did not end");
        return;
    }
    idleInFinishedChat(state);
}
BENCHMARK(BM_FinishedChatIdle)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

/// The same in a desktop window (run under a display, e.g. xvfb-run; skipped without one):
/// with the renderer the game would choose, and with OpenGL named (on a display without a
/// graphics processor the first is SDL's software renderer, the second a software rasteriser
/// over a kept texture).
void idleInAWindow(benchmark::State& state, const char* renderDriver) {
    LongChat chat(4 * entriesPerScript(), true);
    if (!GameDataManager::getInstance()->isFinish(0)) {
        state.SkipWithError("the conversation did not end");
        return;
    }
    engine::Director& director = engine::Director::instance();
    const engine::Size frame = director.frameSize();
    if (renderDriver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
    auto window = engine::View::createWindow("bench_chat_scaling", static_cast<int>(frame.width),
                                             static_cast<int>(frame.height));
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!window) {
        state.SkipWithError("no display for a window");
        return;
    }
    window->setDesignResolution(director.view()->designResolution(), director.view()->policy());
    director.setView(std::move(window));
    engine::testing::runFor(1.0f);
    idleInFinishedChat(state);
}

void BM_FinishedChatIdleInAWindow(benchmark::State& state) { idleInAWindow(state, nullptr); }
BENCHMARK(BM_FinishedChatIdleInAWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_FinishedChatIdleInAnOpenGlWindow(benchmark::State& state) { idleInAWindow(state, "opengl"); }
BENCHMARK(BM_FinishedChatIdleInAnOpenGlWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
