/*
 * Gives the first-run scene tests a repeatable start and clears the shared state afterwards. SetUp
 * installs the recording host and the artwork path, empties the frame cache and the game
 * singletons, then resets the director and gives it a 640 x 960 view. The screen metrics are
 * global Game values, so a test that wants another shape calls useFrame before it creates its
 * scene. findButton searches whatever scene the director is running and finds nothing until one
 * runs.
 */
#include "FirstRunTestSupport.h"

#include <rapidjson/document.h>

#include "Game.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/NotificationManager.h"
#include "Story/GameDataManager.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/View.h"
#include "engine/ui/Button.h"
#include "engine/testing/EngineTesting.h"

namespace vntest {

namespace {
engine::Button* buttonUnder(engine::Node* node, const std::string& image) {
    // A button with another image does not end the search: its own children are walked next, then
    // its later siblings.
    if (auto* button = dynamic_cast<engine::Button*>(node))
        if (button->normalImageName() == image) return button;
    for (const auto& child : node->children())
        if (engine::Button* found = buttonUnder(child.get(), image)) return found;
    return nullptr;
}

}  // namespace

void FirstRunTest::SetUp() {
    EngineTest::SetUp();
    CommonFunction::setInstance(&host);
    engine::FileSystem::addSearchPath("artworks");
    engine::SpriteFrameCache::shared().clear();
    resetGameSingletons();

    engine::Director::instance().resetForTests();
    useFrame(640, 960);
}

void FirstRunTest::useFrame(int width, int height) {
    engine::Director& director = engine::Director::instance();
    ASSERT_TRUE(director.useOffscreenView(width, height));
    // At 640 x 960 the ratio is exactly 1.5, not below the limit, so the width is fixed; 1536 x
    // 2048 gives 1.33 and fixes the height. Integer division would cut both to 1.
    const bool tablet = static_cast<float>(height) / static_cast<float>(width) < 1.5f;
    director.view()->setDesignResolution(
        {640, 960}, tablet ? engine::ResolutionPolicy::FixedHeight : engine::ResolutionPolicy::FixedWidth);
    // The metrics the controller records at start-up, without starting its services.
    Game::SCREEN_BASE_SIZE = director.view()->designResolution();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    Game::SCREEN_CENTER = origin + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f);
    Game::SCREEN_SIZE = origin + visible.asVec2();
    Game::SCREEN_GL_SIZE = director.frameSize();
}

void FirstRunTest::resetGameSingletons() {
    GameDataManager::resetForTests();
    LocaleManager::resetForTests();
    DataManager::resetForTests();
    AdsManager::destroyInstance();
    NotificationManager::destroyInstance();
}

void FirstRunTest::TearDown() {
    engine::Director::instance().resetForTests();
    resetGameSingletons();
    engine::SpriteFrameCache::shared().clear();
    // The host is a member of this fixture, so the global pointer to it has to go before the
    // fixture is destroyed.
    CommonFunction::setInstance(nullptr);
    EngineTest::TearDown();
}

std::string FirstRunTest::documentText(const std::string& file, const std::string& key) {
    rapidjson::Document doc;
    const std::string text = engine::FileSystem::readString(file);
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember(key.c_str()) || !doc[key.c_str()].IsString())
        return std::string();
    return doc[key.c_str()].GetString();
}

engine::Button* FirstRunTest::findButton(const std::string& image) {
    engine::Node* scene = engine::Director::instance().runningScene();
    return scene ? buttonUnder(scene, image) : nullptr;
}

void FirstRunTest::runFor(float seconds) { engine::testing::runFor(seconds); }

}  // namespace vntest
