/*
 * Plays two launches over one set of saved data. The first goes from the splash through the
 * opening form to the main scene, and the second must reach the main scene from the splash alone.
 * launch() rebuilds the process state each time, so only what reached the store's file can steer
 * the second run. The helpers then look at the director's running scene after a stretch of
 * simulated time.
 */
#include <gtest/gtest.h>

#include <string>

#include "App/GameApplication.h"
#include "FirstRunTestSupport.h"
#include "Game.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/PLUME.h"
#include "Main/MainScene.h"
#include "Opening/OpeningScene.h"
#include "Opening/SplashScene.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace {

namespace et = engine::testing;

// The player's way from a launch of the game: splash, opening, main scene; and the next
// launch, which skips the opening.
class FirstRunPathTest : public vntest::FirstRunTest {
protected:
    void SetUp() override {
        FirstRunTest::SetUp();
        // Launching registers the device; keep that request on this machine (a closed port).
        PLUME::setEndpointForTests("http://127.0.0.1:9/plume");
        Game::resetForTests();
    }
    void TearDown() override {
        Game::resetForTests();
        PLUME::setEndpointForTests("");
        FirstRunTest::TearDown();
    }

    // A fresh process over the same saved data: director, controller and singletons start
    // anew and the store is read back from its file.
    void launch() {
        engine::Director::instance().resetForTests();
        Game::resetForTests();
        resetGameSingletons();
        // Closing the shared store makes its next use open the file again; without this the second
        // launch could read values that were only in memory.
        engine::KeyValueStore::closeShared();
        ASSERT_TRUE(engine::Director::instance().useOffscreenView(720, 1280));
        engine::FileSystem::clearSearchPaths();
        // The application object lives only until launch() returns; the frames the test runs later
        // work on the director and the singletons.
        GameApplication app;
        ASSERT_TRUE(app.launch());
        et::runFrames(1);
        ASSERT_NE(dynamic_cast<SplashScene*>(engine::Director::instance().runningScene()), nullptr);
    }
    template <typename T>
    static T* shownLayer() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        // A layer counts as shown only when no transition is running, so a non-null result also
        // proves that the scene change has ended.
        if (!scene || engine::Director::instance().isInTransition()) return nullptr;
        for (const auto& child : scene->children())
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        return nullptr;
    }
};

TEST_F(FirstRunPathTest, TheFirstLaunchGoesThroughTheOpeningAndTheNextStraightToTheMainScene) {
    launch();
    EXPECT_EQ(host.permissionRequests, 1);
    // This covers the splash's three seconds and the fade after it.
    runFor(3.4f);
    ASSERT_NE(shownLayer<OpeningScene>(), nullptr);

    ASSERT_TRUE(et::tapNode(findButton("start/btn_language3_off.png")));
    et::runFrames(1);
    ASSERT_TRUE(et::tapNode(findButton("start/start_icon_F_off.png")));
    engine::TextField* field = nullptr;
    // The field is found through its text node's parent. The assignment in the condition sets
    // `field` back to null at each miss, so it is null after the loop if nothing matched.
    for (engine::Node* node : et::allTextNodes())
        if ((field = dynamic_cast<engine::TextField*>(node->parent()))) break;
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(et::tapNode(field));
    field->insertText("美玲");
    // Finding the button by its zh image also shows that the form took the chosen language.
    ASSERT_TRUE(et::tapNode(findButton("zh/start/btn_top_on.png")));
    runFor(0.3f);
    EXPECT_NE(shownLayer<MainScene>(), nullptr);
    EXPECT_EQ(DataManager::getInstance()->loadData("myname", std::string(), true), "美玲");
    EXPECT_EQ(DataManager::getInstance()->loadData("SelectLanguage", std::string("<missing>"), true), "zh");

    launch();
    runFor(2.9f);
    EXPECT_NE(dynamic_cast<SplashScene*>(engine::Director::instance().runningScene()), nullptr);
    // 2.9 + 0.5 gives the same 3.4 seconds as the first launch, so only the saved data can account
    // for the different scene.
    runFor(0.5f);
    EXPECT_NE(shownLayer<MainScene>(), nullptr);
    EXPECT_EQ(shownLayer<OpeningScene>(), nullptr);
}

}  // namespace
