#include "Opening/SplashScene.h"

#include <iterator>

#include "GameEngine/DataManager.h"
#include "GameEngine/NotificationManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "Main/MainScene.h"
#include "Opening/OpeningScene.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {
constexpr float kFadeSeconds = 0.3f;
}

std::shared_ptr<SplashScene> SplashScene::create() { return engine::makeNode<SplashScene>(); }

bool SplashScene::init() {
    if (!engine::Scene::init()) return false;
    NotificationManager::getInstance()->grantPermission();
    auto picture = engine::Sprite::create("splash.png");
    picture->setPosition(ScreenMetrics::current().center);
    addChild(picture);
    return true;
}

void SplashScene::didEnter() {
    const bool firstTime = DataManager::getInstance()->loadData("isFirstTime", true, true);
    firstFrameShown_ = false;
    scheduleUpdate();
    // The action belongs to this scene and dies with it, so `this` cannot dangle here.
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                       engine::CallFunc::create([this, firstTime] {
                                           if (firstTime)
                                               gotoOpening();
                                           else
                                               gotoMain();
                                       })));
}

void SplashScene::update(float) {
    // The first update runs before the splash's first frame is drawn; decoding waits for it.
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        return;
    }
    loadNextSheet();
}

void SplashScene::willExit() {
    while (sheetsLoaded_ < static_cast<int>(std::size(kSpriteSheets))) loadNextSheet();
}

void SplashScene::loadNextSheet() {
    constexpr int count = static_cast<int>(std::size(kSpriteSheets));
    if (sheetsLoaded_ >= count) return;
    engine::SpriteFrameCache::shared().addSpriteFramesFromFile(kSpriteSheets[sheetsLoaded_]);
    ++sheetsLoaded_;
    if (sheetsLoaded_ == count) unscheduleUpdate();
}

void SplashScene::gotoOpening() {
    if (auto next = OpeningScene::scene()) engine::Director::instance().replaceSceneWithFade(next, kFadeSeconds);
}

void SplashScene::gotoMain() {
    if (auto next = MainScene::scene()) engine::Director::instance().replaceSceneWithFade(next, kFadeSeconds);
}
