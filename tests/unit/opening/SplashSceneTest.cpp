/*
 * Follows the splash from its first drawn frame through the loading of sprite sheets to the scene
 * it hands over to. showSplash() runs one frame, and the tests count their frames and seconds from
 * there. The sheets to expect depend on the saved language, and the next scene on the saved
 * "isFirstTime", so tests that need other values save them before the splash is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstRunTestSupport.h"
#include "GameEngine/DataManager.h"
#include "Main/MainScene.h"
#include "Opening/OpeningScene.h"
#include "Opening/SplashScene.h"
#include "Screens/ScreenStyle.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/testing/EngineTesting.h"

namespace {

namespace et = engine::testing;

// The layer class a scene made by a static scene() factory holds, if it is a T.
template <typename T>
T* layerOf(engine::Scene* scene) {
    // Also covers the time before any scene runs; the caller then gets the same null as for a
    // scene without such a layer.
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

class SplashSceneTest : public vntest::FirstRunTest {
protected:
    void showSplash() {
        auto splash = SplashScene::create();
        ASSERT_NE(splash, nullptr);
        engine::Director::instance().runWithScene(splash);
        et::runFrames(1);
    }
    static engine::Scene* running() { return engine::Director::instance().runningScene(); }
};

TEST_F(SplashSceneTest, DrawsThePictureFirstThenLoadsTheSheetsInOrderOnePerFrame) {
    auto& cache = engine::SpriteFrameCache::shared();
    showSplash();
    EXPECT_EQ(host.permissionRequests, 1);
    EXPECT_NE(et::findByImage("splash.png"), nullptr);
    EXPECT_EQ(et::centreOf(et::findByImage("splash.png")), engine::Vec2(320, 480));
    for (const char* sheet : SplashScene::kSpriteSheets)
        EXPECT_FALSE(cache.isSheetLoaded(sheet)) << sheet << " decoded before the first frame was drawn";

    // Each later frame adds the next sheet of the table, and only that one; of the three
    // mail-header sheets only the chosen language's (Japanese here) is decoded.
    const std::vector<std::string> sheets = SplashScene::sheetsToLoad();
    EXPECT_EQ(sheets, (std::vector<std::string>{"plist/icon.plist", "plist/wall.plist", "plist/mail_header_jp.plist"}));
    const int count = static_cast<int>(sheets.size());
    // `frame` counts the frames after the one showSplash() ran, hence the + 1 in the message. At
    // frame 1 only sheet 0 may be loaded, at frame 2 sheets 0 and 1, at frame 3 all three; the
    // extra fourth pass shows that they stay loaded.
    for (int frame = 1; frame <= count + 1; ++frame) {
        et::runFrames(1);
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(cache.isSheetLoaded(sheets[static_cast<size_t>(k)]), k < frame)
                << sheets[static_cast<size_t>(k)] << " after frame " << frame + 1;
    }
    EXPECT_FALSE(cache.isSheetLoaded("plist/mail_header_sh.plist"));
    EXPECT_FALSE(cache.isSheetLoaded("plist/mail_header_zh.plist"));
    // A frame of the first sheet, which the lists and chat take their icons from.
    EXPECT_TRUE(cache.has("mail_icon_F_01.png"));
    // Once its frames are read a sheet holds no pixels; it is decoded again when first drawn.
    for (const std::string& sheet : sheets) {
        const engine::TexturePtr picture = cache.sheetTexture(sheet);
        ASSERT_NE(picture, nullptr) << sheet;
        EXPECT_FALSE(picture->holdsPixels()) << sheet;
    }
}

TEST_F(SplashSceneTest, ASplashLeftEarlyStillLeavesEverySheetLoaded) {
    // Saved before the splash exists, because the choice of the mail-header sheet follows it.
    DataManager::getInstance()->saveData("SelectLanguage", std::string("zh"), true);
    showSplash();
    // At one sheet per frame, two of the three are loaded by now and the mail header is still
    // waiting when the scene is replaced.
    et::runFrames(2);
    engine::Director::instance().replaceScene(engine::Scene::create());
    et::runFrames(1);
    for (const std::string& sheet : SplashScene::sheetsToLoad())
        EXPECT_TRUE(engine::SpriteFrameCache::shared().isSheetLoaded(sheet)) << sheet;
    EXPECT_TRUE(engine::SpriteFrameCache::shared().isSheetLoaded("plist/mail_header_zh.plist"));
}

TEST_F(SplashSceneTest, ALanguageChangeSwapsTheMailHeaderSheet) {
    auto& cache = engine::SpriteFrameCache::shared();
    showSplash();
    // More frames than there are sheets, so loading has finished before the language changes.
    et::runFrames(5);
    ASSERT_TRUE(cache.has("mail_header_F_01.png"));
    // Here 1 stands for the sh language, unlike the opening's buttons, where 1 is Japanese and 2
    // is sh.
    ASSERT_TRUE(ScreenStyle::chooseLanguage(1));
    EXPECT_TRUE(cache.isSheetLoaded("plist/mail_header_sh.plist"));
    EXPECT_TRUE(cache.has("sh_mail_header_F_01.png"));
    EXPECT_FALSE(cache.isSheetLoaded("plist/mail_header_jp.plist"));
    // The frames must go with their sheet, not only its loaded mark.
    EXPECT_FALSE(cache.has("mail_header_F_01.png"));
    EXPECT_TRUE(cache.has("mail_icon_F_01.png")) << "the shared sheets stay";
}

// One saved state and the scene it must lead to. `firstTime` counts only when `savedFirstTime` is
// true; otherwise nothing is written.
struct Route {
    const char* name;
    bool savedFirstTime;  // whether "isFirstTime" is saved at all before the splash
    bool firstTime;
    bool expectOpening;
};

class SplashRouteTest : public SplashSceneTest, public ::testing::WithParamInterface<Route> {};

TEST_P(SplashRouteTest, AfterThreeSecondsFadesToTheOpeningOnAFirstRunElseToTheMainScene) {
    const Route route = GetParam();
    if (route.savedFirstTime) DataManager::getInstance()->saveData("isFirstTime", route.firstTime, true);
    showSplash();

    // Together with showSplash()'s frame this stays just short of three seconds; the next 0.2 pass
    // that mark, and a further 0.4 let the fade finish.
    runFor(2.9f);
    EXPECT_NE(dynamic_cast<SplashScene*>(running()), nullptr) << "left before three seconds";
    EXPECT_FALSE(engine::Director::instance().isInTransition());

    runFor(0.2f);
    EXPECT_TRUE(engine::Director::instance().isInTransition()) << "the change is a fade";
    runFor(0.4f);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_EQ(layerOf<OpeningScene>(running()) != nullptr, route.expectOpening);
    // Together with the check above, this demands exactly one of the two layers.
    EXPECT_EQ(layerOf<MainScene>(running()) != nullptr, !route.expectOpening);
}

// The lambda turns each route's name into the test's suffix, so the names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Splash, SplashRouteTest,
                         ::testing::Values(Route{"NothingSaved", false, false, true},
                                           Route{"StillFirstTime", true, true, true},
                                           Route{"Returning", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
