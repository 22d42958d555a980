#include "SplashScene.h"

#include "Game.h"
#include "MainScene.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {
const char* const kSheets[] = {"plist/icon.plist", "plist/wall.plist", "plist/mail_header_jp.plist",
                               "plist/mail_header_sh.plist", "plist/mail_header_zh.plist"};
}

std::shared_ptr<SplashScene> SplashScene::create() { return engine::makeNode<SplashScene>(); }

bool SplashScene::init() {
    if (!engine::Scene::init()) return false;
    auto picture = engine::Sprite::create("splash.png");
    picture->setPosition(Game::SCREEN_CENTER);
    addChild(picture);
    return true;
}

void SplashScene::onEnter() {
    engine::Scene::onEnter();
    for (const char* sheet : kSheets) engine::SpriteFrameCache::shared().addSpriteFramesFromFile(sheet);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::CallFunc::create([weak] {
                                           if (auto self = weak.lock()) static_cast<SplashScene*>(self.get())->gotoMain();
                                       })));
}

void SplashScene::gotoMain() {
    if (auto next = MainScene::scene()) engine::Director::instance().replaceSceneWithFade(next, 0.3f);
}
