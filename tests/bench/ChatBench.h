// What the screen benchmarks share: a returning player's process on the phone frame, and a
// chat with one character whose story is character 0's script repeated, played on the roster
// alone. Header only; each bench_*.cpp is a binary of its own.
#pragma once
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "GameEngine/Host.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameFrame.h"
#include "GameSession.h"
#include "Main/MainScene.h"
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

namespace benchsupport {

constexpr int64_t kNow = 1798000000;

/// The shipped Japanese document, parsed.
inline const rapidjson::Document& shippedJapaneseDocument() {
    static const rapidjson::Document document = [] {
        std::ifstream in(std::string(VN_RESOURCE_DIR) + "/localized_ja.json");
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document parsed;
        parsed.Parse(text.str().c_str());
        return parsed;
    }();
    return document;
}

/// Entries of one pass through character 0's shipped script (read from the document, as
/// the writers change it).
inline int entriesPerScript() {
    const rapidjson::Document& document = shippedJapaneseDocument();
    if (!document.IsObject() || !document.HasMember("M_Q") || !document["M_Q"].IsArray() || document["M_Q"].Empty())
        return 1;
    return std::max(1, static_cast<int>(document["M_Q"][0].Size()));
}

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

/// Writes a resource root in `folder` whose Japanese document has character 0's entries and
/// answers repeated `repeats` times; the pictures and fonts are the shipped ones.
inline std::string makeRepeatedStoryRoot(const std::string& folder, int repeats) {
    const std::string root = folder + "resources/";
    (void)std::system(("mkdir -p '" + root + "'").c_str());
    for (const char* shared : {"artworks", "fonts", "Trillion"})
        (void)std::system(("ln -s '" VN_RESOURCE_DIR "/" + std::string(shared) + "' '" + root + shared + "'").c_str());
    rapidjson::Document document;
    document.CopyFrom(shippedJapaneseDocument(), document.GetAllocator());
    for (const char* member : {"M_Q", "M_A"}) {
        rapidjson::Value& list = document[member][0];
        rapidjson::Value original(list, document.GetAllocator());
        for (int r = 1; r < repeats; ++r)
            for (auto& entry : original.GetArray())
                list.PushBack(rapidjson::Value(entry, document.GetAllocator()), document.GetAllocator());
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    std::ofstream(root + "localized_ja.json") << buffer.GetString();
    return root;
}

/// One step of character 0's conversation on the roster alone: answers a waiting question
/// right and opens a waiting mail.
inline void answerWhatWaits() {
    GameDataManager* roster = GameDataManager::getInstance();
    const MessageStatus status = roster->getMessageStatus(0);
    if (status == MessageStatus::Ready) {
        for (int place = 0; place < 3; ++place)
            if (roster->conversation(0).choiceAt(place) == 0) roster->checkAnswer(0, place);
    } else if (status == MessageStatus::Mail) {
        roster->readed(0, true, true, roster->conversation(0).mailsBefore(roster->getAnswered(0)));
    }
}

/// Plays character 0's conversation until `entries` entries are complete or it ended.
inline void playUntil(int entries) {
    GameDataManager* roster = GameDataManager::getInstance();
    for (long step = 0; step < 400L * entries + 1000 && !roster->isFinish(0) && roster->getAnswered(0) < entries;
         ++step) {
        engine::Clock::advance(30);
        roster->process(0.0f);
        answerWhatWaits();
    }
}

/// Resident memory of this process, in megabytes.
inline double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace benchsupport
