/*
 * Gives the gallery tests a running game, gift states and a clock. A game is started by saving a
 * finished first run dated in the past and letting the roster catch up, and gift states are stored
 * under keys that include the current route's cast code. They can therefore only be set once the
 * game has started.
 */
#include "GalleryTest.h"

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "Gallery/GiftLayer.h"
#include "Main/MainScene.h"
#include "Story/GameDataManager.h"
#include "engine/Clock.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"

namespace vntest {

void GalleryTest::startPlaying(const std::string& gender, const std::string& name, const std::string& language,
                               long long secondsAgo) {
    // The age of the save decides who is unlocked: the run is dated secondsAgo before now.
    saveFinishedFirstRun(gender, name, language, static_cast<long long>(engine::Clock::now()) - secondsAgo);
    // The first run loads the chosen language's document as the language panel does.
    LocaleManager::getInstance()->changeLanguage();
    // A step of zero time unlocks whoever is already due, before the main scene is built from that
    // state.
    GameDataManager::getInstance()->process(0.0f);
    mainScene = runMainScene();
    ASSERT_NE(mainScene, nullptr);
}

void GalleryTest::setGiftSee(int i, int value) {
    DataManager::getInstance()->saveData(
        engine::format("giftSee_%s_%d", GameDataManager::getInstance()->castCode().c_str(), i), value, true);
}

int GalleryTest::giftSee(int i) {
    return DataManager::getInstance()->loadData(
        engine::format("giftSee_%s_%d", GameDataManager::getInstance()->castCode().c_str(), i), 0, true);
}

GiftLayer& GalleryTest::addGiftLayer() {
    // The fixture shares ownership, so tests can still inspect the viewer after it has closed
    // itself.
    gift = GiftLayer::create();
    mainScene->addChild(gift, 5);
    return *gift;
}

void GalleryTest::step(float seconds) {
    const float dt = 1.0f / 60.0f;
    // The small margin absorbs rounding in the summed frame times: 0.1 s gives six frames, not a
    // seventh when the sum lands just short.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
        engine::testing::runFrames(1, dt);
        // Checked on each frame because the viewer may close partway through; a hidden one gets no
        // more time.
        if (gift && gift->isVisible()) gift->process(dt);
    }
}

}  // namespace vntest
