// The screens' costs: list rebuilds, chat builds and the per-frame ticks and polls, on the
// real store, documents and roster under an offscreen director.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ChatBench.h"
#include "Chat/TalkLayer.h"
#include "Main/LayerManager.h"
#include "Game.h"
#include "Main/MainLayer.h"
#include "Main/MainScene.h"
#include "Main/TalkListPane.h"
#include "Story/GameDataManager.h"
#include "engine/testing/EngineTesting.h"

using benchsupport::ScreenBench;

// Main screen benchmarks.
//
// A returning player a day into the story (all thirteen characters written to, previews and
// unread counts in the talk list) on the 640 x 960 phone frame: a full talk-list rebuild, and
// the session's and the main layer's tick on a frame where nothing is due (no refresh, no timer, no answer).
namespace mainbench {

struct MainScreen : ScreenBench {
    MainScreen() {
        startReturningPlayer(VN_RESOURCE_DIR, 100000);
        runMainScene();
        // The day away left entries due; each tick delivers one per conversation. Play on
        // until ten ticks in a row rebuild nothing.
        for (int frame = 0, quiet = 0; frame < 5000 && quiet < 10; ++frame) {
            const TalkListPane* before = scene->mainLayer()->talkPane();
            engine::testing::runFrames(1);
            quiet = scene->mainLayer()->talkPane() == before ? quiet + 1 : 0;
        }
    }
};

void BM_TalkListRebuild(benchmark::State& state) {
    MainScreen screen;
    MainLayer* layer = screen.scene->mainLayer();
    if (GameDataManager::getInstance()->unlockedCount() != CAST_SIZE) state.SkipWithError("not all characters listed");
    for (auto _ : state) layer->setupTalkSelectNode(true);
    state.counters["unread"] = layer->talkPane() ? layer->talkPane()->unreadTotal() : -1;
    state.counters["rows"] = GameDataManager::getInstance()->unlockedCount();
}
BENCHMARK(BM_TalkListRebuild)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same rebuild with the frame that first draws it, where the labels' glyphs are made.
void BM_TalkListRebuildAndDraw(benchmark::State& state) {
    MainScreen screen;
    MainLayer* layer = screen.scene->mainLayer();
    layer->changeNodeBtnCallback(layer, MainLayer::TalkTab);
    for (auto _ : state) {
        layer->setupTalkSelectNode(true);
        engine::testing::runFrames(1);
    }
}
BENCHMARK(BM_TalkListRebuildAndDraw)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The frame alone on the talk tab, nothing rebuilt: what the draw above costs by itself.
void BM_TalkTabFrame(benchmark::State& state) {
    MainScreen screen;
    MainLayer* layer = screen.scene->mainLayer();
    layer->changeNodeBtnCallback(layer, MainLayer::TalkTab);
    for (auto _ : state) engine::testing::runFrames(1);
}
BENCHMARK(BM_TalkTabFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A redrawn frame with no new labels (the tab switched back and forth): the drawing part
// of the rebuild above, without making glyphs.
void BM_TabSwitchFrame(benchmark::State& state) {
    MainScreen screen;
    MainLayer* layer = screen.scene->mainLayer();
    int tab = MainLayer::TalkTab;
    for (auto _ : state) {
        tab = tab == MainLayer::TalkTab ? MainLayer::FriendsTab : MainLayer::TalkTab;
        layer->changeNodeBtnCallback(layer, tab);
        engine::testing::runFrames(1);
    }
}
BENCHMARK(BM_TabSwitchFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_SessionTickNothingDue(benchmark::State& state) {
    MainScreen screen;
    MainLayer* layer = screen.scene->mainLayer();
    TalkListPane* before = layer->talkPane();
    for (auto _ : state) {
        screen.session->process(1.0f / 60.0f);
        layer->process();
    }
    // Nothing was due: the list was never rebuilt.
    if (layer->talkPane() != before) state.SkipWithError("a list was rebuilt during the tick");
}
BENCHMARK(BM_SessionTickNothingDue)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace mainbench

// Chat benchmarks.
//
// The chat of a conversation played to its end through four passes of
// character 0's shipped script (in a language document made for the run) on the phone
// frame: a complete opening build (fixed elements and the entry list, built twice since the
// height starts at 0), and the per-frame poll when nothing new came.
namespace chatbench {

constexpr int kRepeats = 4;

struct ChatScreen : ScreenBench {
    TalkLayer* talk = nullptr;

    ChatScreen() {
        startReturningPlayer(benchsupport::makeRepeatedStoryRoot(folder, kRepeats), 10);
        benchsupport::playUntil(benchsupport::entriesPerScript() * kRepeats + 1);  // to its end
        runMainScene();
        LayerManager::getInstance()->showTalkLayer(0);
        engine::testing::runFrames(20);
        talk = LayerManager::getInstance()->talkLayer();
    }
};

void BM_ChatOpeningBuildFourPasses(benchmark::State& state) {
    ChatScreen screen;
    GameDataManager* roster = GameDataManager::getInstance();
    if (!roster->isFinish(0) || roster->getAnswered(0) != benchsupport::entriesPerScript() * kRepeats)
        state.SkipWithError(("the conversation stopped at entry " + std::to_string(roster->getAnswered(0)) +
                             (roster->isFinish(0) ? ", ended" : ", not ended")).c_str());
    for (auto _ : state) screen.talk->init(0);
    state.counters["entries"] = roster->getAnswered(0);
    state.counters["passes"] = screen.talk->lastBuildPasses();
    state.counters["height"] = screen.talk->contentHeight();
}
BENCHMARK(BM_ChatOpeningBuildFourPasses)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ChatPollNothingNew(benchmark::State& state) {
    ChatScreen screen;
    if (!screen.talk->isBuilt() || !screen.talk->isVisible()) state.SkipWithError("the chat is not open");
    const int height = screen.talk->contentHeight();
    for (auto _ : state) screen.talk->process();
    if (screen.talk->contentHeight() != height) state.SkipWithError("the poll rebuilt the list");
}
BENCHMARK(BM_ChatPollNothingNew)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace chatbench

BENCHMARK_MAIN();
