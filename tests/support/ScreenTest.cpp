/*
 * Builds the surroundings of a screen test on top of EngineTest: host, sprite sheets, frame and
 * session, in that order. The static helpers then work on this shared state, either writing a
 * finished first run to the store or running a main scene and stepping its frames. The session is
 * released before the base class resets the process.
 */
#include "ScreenTest.h"

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "CaptureReference.h"
#include "GameFrame.h"
#include "GameSession.h"
#include "Main/MainScene.h"
#include "Opening/SplashScene.h"
#include "ProcessState.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/View.h"
#include "engine/testing/EngineTesting.h"

namespace vntest {

void ScreenTest::SetUp() {
    EngineTest::SetUp();
    // Must follow the base SetUp, whose reset would drop an installed host.
    Host::setInstance(&host);
    engine::FileSystem::addSearchPath("artworks");
    for (const char* sheet : SplashScene::kSpriteSheets) engine::SpriteFrameCache::shared().addSpriteFramesFromFile(sheet);
    useFrame(640, 960);
    session = GameSession::start();
}

void ScreenTest::TearDown() {
    session.reset();
    EngineTest::TearDown();
}

// A failed ASSERT only returns from this function, so the test itself carries on with the failure
// recorded.
void ScreenTest::useFrame(int width, int height) { ASSERT_TRUE(useGameFrame(width, height)); }

void ScreenTest::resetGameSingletons() { vntest::resetGameSingletons(); }

void ScreenTest::saveFinishedFirstRun(const std::string& gender, const std::string& name, const std::string& language,
                                      long long firstPlay) {
    DataManager* data = DataManager::getInstance();
    data->saveData("isFirstTime", false, true);
    data->saveData("gender", gender, true);
    data->saveData("myname", name, true);
    data->saveData("SelectLanguage", language, true);
    data->saveData("startDate", std::string("2026/12/24"), true);
    // The time is stored as text under a key that includes the gender: 1767225600 is saved as
    // "1767225600".
    data->saveData("FirstPlayTime_" + gender, std::to_string(firstPlay), true);
    // As the first-run scene's language button does: the chosen document (and the language
    // number a later start reads) follow "SelectLanguage", not the device's language.
    LocaleManager::getInstance()->changeLanguage();
    resetGameSingletons();
}

MainScene* ScreenTest::runMainScene() {
    auto scene = MainScene::scene();
    if (!scene) return nullptr;
    // A first child of another type gives nullptr, yet the scene still runs. The raw pointer is
    // not owning, so it is good only while the scene lives.
    auto* layer = scene->children().empty() ? nullptr : dynamic_cast<MainScene*>(scene->children().front().get());
    engine::Director::instance().runWithScene(scene);
    engine::testing::runFrames(1);
    return layer;
}

void ScreenTest::runFor(float seconds) { engine::testing::runFor(seconds); }

std::string ScreenTest::captureTo(const std::string& name) { return captureAndCompare(name); }

}  // namespace vntest
