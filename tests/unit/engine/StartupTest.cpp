#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/GameApplication.h"
#include "Chat/TalkLayer.h"
#include "Game.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/PLUME.h"
#include "GameEngine/ScreenMetrics.h"
#include "Main/LayerManager.h"
#include "Main/MainLayer.h"
#include "Main/MainScene.h"
#include "Opening/SplashScene.h"
#include "Story/GameDataManager.h"
#include "TestEnvironment.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Scene.h"
#include "engine/View.h"

using engine::Director;
using engine::ResolutionPolicy;

namespace {
class StartupTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        vntest::EngineTest::SetUp();
        // Launching registers the device; keep that request on this machine (a closed port).
        PLUME::setEndpointForTests("http://127.0.0.1:9/plume");
        Director::instance().resetForTests();
        Game::resetForTests();
        GameDataManager::resetForTests();
    }
    void TearDown() override {
        app.reset();
        Director::instance().resetForTests();
        Game::resetForTests();
        GameDataManager::resetForTests();
        PLUME::setEndpointForTests("");
        vntest::EngineTest::TearDown();
    }
    // The application is kept as the host keeps it: it owns the game session.
    void launchOn(int width, int height) {
        ASSERT_TRUE(Director::instance().useOffscreenView(width, height));
        app = std::make_unique<GameApplication>();
        EXPECT_TRUE(app->launch());
    }
    std::unique_ptr<GameApplication> app;
};
}  // namespace

TEST_F(StartupTest, FrameShapeChoosesThePolicy) {
    struct Case {
        int w, h;
        ResolutionPolicy policy;
        const char* logPart;
        float visibleW, visibleH;
    };
    const Case cases[] = {
        {1080, 1920, ResolutionPolicy::FixedWidth, "fixed-width", 640, 1920.0f * 640 / 1080},   // ratio 1.78: phone
        {1536, 2048, ResolutionPolicy::FixedHeight, "fixed-height", 1536.0f * 960 / 2048, 960},  // 1.33: tablet
        {1000, 1500, ResolutionPolicy::FixedWidth, "fixed-width", 640, 960},                     // exactly 1.5: phone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Director::instance().resetForTests();
        Game::resetForTests();
        clearLog();
        launchOn(c.w, c.h);
        const engine::View* view = Director::instance().view();
        EXPECT_EQ(view->policy(), c.policy);
        EXPECT_EQ(view->designResolution(), engine::Size(640, 960));
        EXPECT_TRUE(loggedContaining(c.logPart));
        const ScreenMetrics screen = ScreenMetrics::current();
        EXPECT_NEAR(screen.size.x, c.visibleW, 1e-3);
        EXPECT_NEAR(screen.size.y, c.visibleH, 1e-3);
        EXPECT_NEAR(screen.center.y, c.visibleH / 2, 1e-3);
        EXPECT_EQ(screen.frameSize, engine::Size(float(c.w), float(c.h)));
        EXPECT_EQ(screen.designSize, engine::Size(640, 960));
    }
}

TEST_F(StartupTest, LaunchLogsSetsModeIntervalAndSearchPathThenRunsTheSplash) {
    engine::FileSystem::addSearchPath("earlier");
    launchOn(640, 1136);
    // 71 is the length of the middle banner line: 29 characters of text, two spaces and 20 stars
    // on each side.
    const std::string stars(71, '*');
    const auto& lines = logLines();
    // Guards the fixed indexes 0 to 4 below and asks for at least one line after the banner.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], Director::versionString());
    EXPECT_NE(lines[1].find("fixed-width"), std::string::npos);
    EXPECT_EQ(lines[2], stars);
    EXPECT_EQ(lines[3], "******************** REMEMBER TO SET THE GAME MODE ********************");
    EXPECT_EQ(lines[4], stars);
    // The controller is made after the banner (it may log its own lines first).
    bool modeAfterBanner = false;
    for (size_t i = 5; i < lines.size(); ++i)
        if (lines[i] == "Game mode set to Release") modeAfterBanner = true;
    EXPECT_TRUE(modeAfterBanner);
    EXPECT_EQ(Game::getInstance()->getMode(), GameMode::Release);
    EXPECT_FALSE(Director::instance().isDisplayingStats());
    EXPECT_DOUBLE_EQ(Director::instance().animationInterval(), 1.0 / 60.0);
    const auto& paths = engine::FileSystem::searchPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths.back(), "artworks/");  // appended, not put in front
    // A step of zero length runs a frame without using up any of the splash's time.
    Director::instance().step(0.0f);
    EXPECT_NE(dynamic_cast<SplashScene*>(Director::instance().runningScene()), nullptr);
}

TEST_F(StartupTest, SplashGoesToTheMainSceneWhichOwnsTheMainLayerAndTicks) {
    // A returning player: the first run is done, so the splash skips the opening.
    DataManager::getInstance()->saveData("isFirstTime", false, true);
    DataManager::getInstance()->saveData("gender", std::string("F"), true);
    DataManager::getInstance()->saveData("FirstPlayTime_F", std::to_string(engine::Clock::now()), true);
    launchOn(640, 960);
    Director& director = Director::instance();
    for (int i = 0; i < 179; ++i) director.step(1.0f / 60.0f);
    EXPECT_NE(dynamic_cast<SplashScene*>(director.runningScene()), nullptr);
    for (int i = 0; i < 2 + 18; ++i) director.step(1.0f / 60.0f);  // 3 s, then the 0.3 s fade
    engine::Scene* scene = director.runningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->childCount(), 1u);
    auto* main = dynamic_cast<MainScene*>(scene->children()[0].get());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(LayerManager::getInstance()->getMainNode(), main);
    // The main layer at z-order 0, then the overlays the overlay manager hangs on the node
    // (the chat view and the gift viewer, hidden, at z-order 5).
    ASSERT_EQ(main->childCount(), 3u);
    EXPECT_EQ(main->children()[0].get(), main->mainLayer());
    EXPECT_EQ(main->mainLayer()->localZOrder(), 0);
    EXPECT_EQ(main->children()[1].get(), static_cast<engine::Node*>(LayerManager::getInstance()->talkLayer()));
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(main->children()[i]->localZOrder(), 5);
        EXPECT_FALSE(main->children()[i]->isVisible());
    }
    EXPECT_TRUE(main->isUpdateScheduled());

    // The main tick drives the story: a second after the first play the first character
    // (due at once) is unlocked, and a frame later has written.
    engine::Clock::advance(1);
    director.step(1.0f / 60.0f);
    director.step(1.0f / 60.0f);
    EXPECT_NE(GameDataManager::getInstance()->getMessageStatus(0), MessageStatus::NoReady);
}

// The ratio is height over width, and 1.5 itself belongs to the fixed-width side: 1499 / 1000 =
// 1.499 falls just below. policyFor needs only a size, so no fixture or launch is involved.
TEST(GameApplicationPolicy, ThresholdIsOnePointFive) {
    EXPECT_EQ(GameApplication::policyFor({1000, 1499}), ResolutionPolicy::FixedHeight);
    EXPECT_EQ(GameApplication::policyFor({1000, 1500}), ResolutionPolicy::FixedWidth);
    EXPECT_EQ(GameApplication::policyFor({1080, 1920}), ResolutionPolicy::FixedWidth);
    EXPECT_EQ(GameApplication::policyFor({1536, 2048}), ResolutionPolicy::FixedHeight);
}
