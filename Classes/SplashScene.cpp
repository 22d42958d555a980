/*
 * Shows a picture while the sprite sheets load, then hands over to the opening or the main scene.
 * init() asks for notification permission and places the picture; onEnter() reads the saved flag,
 * fills the shared frame cache and starts a timed action that ends in one of the two goto methods.
 */
#include "SplashScene.h"

#include "Game.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/NotificationManager.h"
#include "MainScene.h"
#include "OpeningScene.h"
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
    picture->setPosition(Game::SCREEN_CENTER);
    addChild(picture);
    return true;
}

void SplashScene::onEnter() {
    engine::Scene::onEnter();
    // Defaults to true, so a fresh install goes to the opening scene. The lambda copies the value,
    // which fixes the way on before the wait starts.
    const bool firstTime = DataManager::getInstance()->loadData("isFirstTime", true, true);
    // Loaded ahead of the wait so that the frames are in the shared cache before the next scene is
    // built.
    for (const char* sheet : kSpriteSheets) engine::SpriteFrameCache::shared().addSpriteFramesFromFile(sheet);
    // The action belongs to this scene and dies with it, so `this` cannot dangle here.
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                       engine::CallFunc::create([this, firstTime] {
                                           if (firstTime)
                                               gotoOpening();
                                           else
                                               gotoMain();
                                       })));
}

void SplashScene::gotoOpening() {
    // If the next scene cannot be set up, no replacement happens and the splash stays.
    if (auto next = OpeningScene::scene()) engine::Director::instance().replaceSceneWithFade(next, kFadeSeconds);
}

void SplashScene::gotoMain() {
    if (auto next = MainScene::scene()) engine::Director::instance().replaceSceneWithFade(next, kFadeSeconds);
}
