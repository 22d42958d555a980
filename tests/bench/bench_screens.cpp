// The screens' costs: list rebuilds, chat builds and the per-frame ticks and polls, on the
// real store, documents and roster under an offscreen director.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Chat/TalkLayer.h"
#include "Game.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/Host.h"
#include "GameEngine/LocaleManager.h"
#include "GameFrame.h"
#include "GameSession.h"
#include "Main/LayerManager.h"
#include "Main/MainLayer.h"
#include "Main/MainScene.h"
#include "Main/TalkListPane.h"
#include "Opening/SplashScene.h"
#include "ProcessState.h"
#include "ScreenHost.h"
#include "Story/GameDataManager.h"
#include "Story/StoryEntry.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/EngineTesting.h"

namespace {

constexpr int64_t kNow = 1798000000;

/// A returning player's process for the screen benchmarks: a fresh process state, a
/// temporary writable folder, the screen host, the 640 x 960 phone frame with the game's
/// metrics and the splash's sprite sheets, and the saved first run of a player "F" in
/// Japanese whose first play was `firstPlayAgo` seconds before kNow.
struct ScreenBench {
    std::string folder;
    vntest::ScreenHost host;
    std::shared_ptr<GameSession> session;
    std::shared_ptr<MainScene> scene;

    ScreenBench() {
        vntest::resetProcessState();
        engine::Log::setEchoToStderr(false);
        char pattern[] = "/tmp/bench-screens-XXXXXX";
        folder = std::string(mkdtemp(pattern)) + "/";
        engine::FileSystem::setWritableDir(folder);
        engine::Clock::setNow(kNow);
        engine::Random::seed(1);
        Host::setInstance(&host);
        session = GameSession::start();
    }
    ~ScreenBench() {
        scene.reset();
        session.reset();
        vntest::resetProcessState();
        (void)std::system(("rm -rf '" + folder + "'").c_str());
    }

    /// Reads pictures, fonts and documents from `root` and saves the finished first run.
    void startReturningPlayer(const std::string& root, int64_t firstPlayAgo) {
        engine::FileSystem::setResourceRoot(root);
        engine::FileSystem::addSearchPath("artworks");
        if (!vntest::useGameFrame(640, 960)) return;
        for (const char* sheet : SplashScene::kSpriteSheets) engine::SpriteFrameCache::shared().addSpriteFramesFromFile(sheet);
        DataManager* data = DataManager::getInstance();
        data->saveData("isFirstTime", false, true);
        data->saveData("gender", std::string("F"), true);
        data->saveData("myname", std::string("Aoi"), true);
        data->saveData("SelectLanguage", std::string(), true);
        data->saveData("FirstPlayTime_F", std::to_string(kNow - firstPlayAgo), true);
        LocaleManager::getInstance()->changeLanguage();
    }

    /// Runs the main scene as the splash does for a returning player.
    void runMainScene() {
        scene = MainScene::create();
        auto holder = engine::Scene::create();
        holder->addChild(scene);
        engine::Director::instance().runWithScene(holder);
        engine::testing::runFrames(2);
    }
};

}  // namespace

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
// The chat of a conversation played to its end through 80 entries (the shipped script of
// character 0 repeated four times, in a language document made for the run) on the phone
// frame: a complete opening build (fixed elements and the entry list, built twice since the
// height starts at 0), and the per-frame poll when nothing new came.
namespace chatbench {

constexpr int kRepeats = 4;

// Writes a resource root whose Japanese document has character 0's entries and answers
// repeated; the pictures and fonts are the shipped ones.
std::string makeResourceRoot(const std::string& folder) {
    const std::string root = folder + "resources/";
    (void)std::system(("mkdir -p '" + root + "'").c_str());
    for (const char* shared : {"artworks", "fonts", "Trillion"})
        (void)std::system(("ln -s '" VN_RESOURCE_DIR "/" + std::string(shared) + "' '" + root + shared + "'").c_str());
    std::ifstream in(std::string(VN_RESOURCE_DIR) + "/localized_ja.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    for (const char* member : {"M_Q", "M_A"}) {
        rapidjson::Value& list = document[member][0];
        rapidjson::Value original(list, document.GetAllocator());
        for (int r = 1; r < kRepeats; ++r)
            for (auto& entry : original.GetArray()) list.PushBack(rapidjson::Value(entry, document.GetAllocator()), document.GetAllocator());
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    std::ofstream(root + "localized_ja.json") << buffer.GetString();
    return root;
}

struct ChatScreen : ScreenBench {
    TalkLayer* talk = nullptr;

    ChatScreen() {
        startReturningPlayer(makeResourceRoot(folder), 10);
        playToTheEnd();
        runMainScene();
        LayerManager::getInstance()->showTalkLayer(0);
        engine::testing::runFrames(20);
        talk = LayerManager::getInstance()->talkLayer();
    }

    // Answers every question right and opens every mail, on the roster alone.
    static void playToTheEnd() {
        GameDataManager* roster = GameDataManager::getInstance();
        for (int step = 0; step < 20000 && !roster->isFinish(0); ++step) {
            engine::Clock::advance(30);
            roster->process(0.0f);
            const MessageStatus status = roster->getMessageStatus(0);
            if (status == MessageStatus::Ready) {
                for (int place = 0; place < 3; ++place)
                    if (roster->conversation(0).choiceAt(place) == 0) roster->checkAnswer(0, place);
            } else if (status == MessageStatus::Mail) {
                int mail = 0;  // the waiting mail's number: the mails before it
                for (int k = 0; k < roster->getAnswered(0); ++k)
                    if (StoryEntry::parse(roster->getQ(0, k, false)).kind == EntryKind::Mail) ++mail;
                roster->readed(0, true, true, mail);
            }
        }
    }
};

void BM_ChatOpeningBuild80Entries(benchmark::State& state) {
    ChatScreen screen;
    GameDataManager* roster = GameDataManager::getInstance();
    if (!roster->isFinish(0) || roster->getAnswered(0) != 20 * kRepeats)
        state.SkipWithError(("the conversation stopped at entry " + std::to_string(roster->getAnswered(0)) +
                             (roster->isFinish(0) ? ", ended" : ", not ended")).c_str());
    for (auto _ : state) screen.talk->init(0);
    state.counters["entries"] = roster->getAnswered(0);
    state.counters["passes"] = screen.talk->lastBuildPasses();
    state.counters["height"] = screen.talk->contentHeight();
}
BENCHMARK(BM_ChatOpeningBuild80Entries)->Unit(benchmark::kMillisecond)->Repetitions(5);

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
