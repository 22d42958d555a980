// Saved data may hold anything: a curious player edits it, a damaged phone changes it. For
// every family of saved keys the game reads, each extreme value (32- and 64-bit limits,
// negative, a huge digit string, no number at all) is saved under every key of the family,
// and the screens that read it are built and run: the main screen with all four tabs, a chat,
// the gift pages, both profile cards, a trip to the background and back. Nothing may crash,
// hang or (in the sanitizer build) overflow; each family is a case of its own.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Game.h"
#include "App/GameApplication.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/NotificationManager.h"
#include "GameEngine/PLUME.h"
#include "Main/LayerManager.h"
#include "Main/MainLayer.h"
#include "Main/MainScene.h"
#include "MainScreenTest.h"
#include "NotificationScheduler.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"

namespace vntest {
namespace {

// "%d" in a family is the character (0..12), "%k" a message, slot or mail number (0..5).
struct Family {
    const char* pattern;
    bool direct;  // kept directly in the key-value store, not enciphered
};

const Family kFamilies[] = {
    {"answered_M_%d", false},       {"motion_M_%d", false},        {"randomWait_M_%d", false},
    {"randomReadWait_M_%d", false}, {"IsAnswered_M_%d", false},     {"messageReady_M_%d", false},
    {"lastAnswerTime_M_%d", false}, {"QusetionTime_M_%d_%k", false}, {"anwserTime_M_%d_%k", false},
    {"answer_M_%d_%k", false},      {"Readed_M_%d", false},         {"Mail_Readed_M_%d_%k", false},
    {"giftSee_M_%d", false},        {"FirstPlayTime_F", false},     {"FirstPlayTime_M", false},
    {"lastVideoTime", false},       {"gender", false},              {"myname", false},
    {"startDate", false},           {"SelectLanguage", false},      {"isFirstTime", false},
    {"isPushUpOn", false},          {"reviewSee", false},           {AdsManager::kLaunchCounterKey, false},
    {"TRILLION_KEY_SCORE", false},  {"TRILLION_KEY_MAX_SCORE", false}, {"TRILLION_KEY_TAP_COUNT", false},
    {"TRILLION_KEY_TAP_SCORE", false}, {"TRILLION_KEY_TAP_UPGRADE[%k]", false},
    {"TRILLION_KEY_ITEM_LEVEL[%k]", false}, {"TRILLION_KEY_ITEM_UPGRADE[%k][%k]", false},
    {"TRILLION_KEY_LOCAL_TIME", false}, {"TRILLION_KEY_FEVER_TIME", false}, {"TRILLION_KEY_TOTAL_TIME", false},
    {PLUME::kDeviceIdKey, true},    {NotificationManager::kEnabledKey, true}, {AudioManager::kVolumeKey, true},
    {AudioManager::kBgmVolumeKey, true}, {AudioManager::kSfxVolumeKey, true}, {AudioManager::kAudioKey, true},
    {Game::kPromotionCountKey, true}, {Game::kPromotionTimeKey, true}, {GameApplication::kTesterClockKey, true},
};

const char* const kExtremes[] = {
    "-2147483648", "2147483647", "-9223372036854775808", "9223372036854775807", "-1",
    "99999999999999999999999999999999999999", "not a number", "1e308", "nan",
};

// Every key of the family: each character, and each message, slot or mail number.
std::vector<std::string> keysOf(const std::string& pattern) {
    std::vector<std::string> keys;
    std::vector<std::string> withCharacter;
    if (pattern.find("%d") == std::string::npos) {
        withCharacter.push_back(pattern);
    } else {
        for (int i = 0; i < 13; ++i) {
            std::string key = pattern;
            key.replace(key.find("%d"), 2, std::to_string(i));
            withCharacter.push_back(key);
        }
    }
    for (std::string key : withCharacter) {
        std::vector<std::string> pending{key}, done;
        while (!pending.empty()) {
            const std::string k = pending.back();
            pending.pop_back();
            const size_t at = k.find("%k");
            if (at == std::string::npos) {
                done.push_back(k);
                continue;
            }
            for (int n = 0; n <= 5; ++n) pending.push_back(std::string(k).replace(at, 2, std::to_string(n)));
        }
        keys.insert(keys.end(), done.begin(), done.end());
    }
    return keys;
}

class TamperedSavedDataTest : public MainScreenTest, public ::testing::WithParamInterface<Family> {
protected:
    // A returning player who has played for a while, then `value` under every key of the family.
    void playWith(const Family& family, const std::string& value) {
        SCOPED_TRACE(std::string(family.pattern) + " = \"" + value + "\"");
        saveFinishedFirstRun("F", "Aoi", "", kNow - 100000);
        for (const std::string& key : keysOf(family.pattern)) {
            if (family.direct)
                engine::KeyValueStore::shared().setString(key, value);
            else
                DataManager::getInstance()->saveData(key, value, true);
        }
        ASSERT_TRUE(engine::KeyValueStore::shared().flush());
        resetGameSingletons();
        LocaleManager::getInstance()->changeLanguage();
        scene = runMainScene();
        ASSERT_NE(scene, nullptr);
        layer = scene->mainLayer();
        for (int tab = 0; tab < MainLayer::kTabCount; ++tab) {
            tapNamed(engine::format("tab%d", tab));
            runFor(0.05f);
        }
        engine::Clock::advance(3600);  // the waits, video timers and unlocks move on
        runFor(0.05f);
        LayerManager* layers = LayerManager::getInstance();
        layers->showTalkLayer(0);
        runFor(0.05f);
        layers->showGiftLayer(0, false);
        runFor(0.05f);
        layers->showProfileLayer(true, 0);
        runFor(0.05f);
        layers->showProfileLayer(false, 0);
        runFor(0.05f);
        application_.enterBackground();
        engine::Clock::advance(86400);
        application_.enterForeground();
        runFor(0.05f);
        EXPECT_GE(engine::Clock::now(), kNow);
    }

    GameApplication application_;
};

TEST_P(TamperedSavedDataTest, EveryExtremeValueIsReadWithinBoundsByTheScreensThatShowIt) {
    for (const char* value : kExtremes) {
        playWith(GetParam(), value);
        if (HasFatalFailure()) return;
        // The next value starts from a fresh install; the view and the sprite sheets stay.
        engine::Director::instance().replaceScene(engine::Scene::create());
        engine::testing::runFrames(2);
        resetGameSingletons();
        engine::KeyValueStore::resetForTests();
        engine::Clock::setNow(kNow);
    }
}

std::string familyName(const ::testing::TestParamInfo<Family>& info) {
    std::string name;
    for (const char* c = info.param.pattern; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(KeyFamilies, TamperedSavedDataTest, ::testing::ValuesIn(kFamilies), familyName);

}  // namespace
}  // namespace vntest
