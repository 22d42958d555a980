/*
 * Starts the main scene on a saved first run at a fixed time, and finds or taps its nodes by name.
 */
#include "MainScreenTest.h"

#include <gtest/gtest.h>

#include "GameEngine/LocaleManager.h"
#include "Main/MainLayer.h"
#include "Main/MainScene.h"
#include "engine/Clock.h"
#include "engine/testing/EngineTesting.h"

namespace vntest {

void MainScreenTest::SetUp() {
    ScreenTest::SetUp();
    engine::Clock::setNow(kNow);
}

MainLayer* MainScreenTest::startMainScreen(long long secondsAgo, const std::string& language) {
    // Has to come first: the language is chosen and the scene built from this save.
    saveFinishedFirstRun("F", "Aoi", language, kNow - secondsAgo);
    LocaleManager::getInstance()->changeLanguage();  // as the game's start-up does
    scene = runMainScene();
    layer = scene ? scene->mainLayer() : nullptr;
    return layer;
}

engine::Node* MainScreenTest::named(const std::string& name, bool visibleOnly) {
    return engine::testing::findByName(name, nullptr, visibleOnly);
}

void MainScreenTest::tapNamed(const std::string& name) {
    engine::Node* node = named(name, true);
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_NE(node, nullptr) << name;
    engine::testing::tapNode(node);
}

}  // namespace vntest
