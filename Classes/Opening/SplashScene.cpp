#include "Opening/SplashScene.h"


#include "GameEngine/DataManager.h"
#include "GameEngine/NotificationManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "Main/MainScene.h"
#include "Opening/OpeningScene.h"
#include "Screens/MailHeaderSheet.h"
#include "Screens/ScreenStyle.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"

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

std::vector<std::string> SplashScene::sheetsToLoad() {
    const std::string header = MailHeaderSheet::sheetFor(ScreenStyle::selectedLanguage());
    std::vector<std::string> sheets;
    for (const char* sheet : kSpriteSheets)
        if (!MailHeaderSheet::isHeaderSheet(sheet) || sheet == header) sheets.emplace_back(sheet);
    return sheets;
}

void SplashScene::didEnter() {
    sheets_ = sheetsToLoad();
    sheetsLoaded_ = 0;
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
    while (sheetsLoaded_ < static_cast<int>(sheets_.size())) loadNextSheet();
}

void SplashScene::loadNextSheet() {
    const int count = static_cast<int>(sheets_.size());
    if (sheetsLoaded_ >= count) return;
    const std::string& sheet = sheets_[static_cast<size_t>(sheetsLoaded_)];
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesFromFile(sheet);
    // Its frames are known now; the picture is decoded again when it is first drawn, so a
    // sheet the next screen does not show holds no pixels meanwhile.
    if (auto picture = frames.sheetTexture(sheet)) picture->letGoOfPixels();
    ++sheetsLoaded_;
    if (sheetsLoaded_ == count) unscheduleUpdate();
}

void SplashScene::gotoOpening() {
    if (auto next = OpeningScene::scene()) engine::Director::instance().replaceSceneWithFade(next, kFadeSeconds);
}

void SplashScene::gotoMain() {
    if (auto next = MainScene::scene()) engine::Director::instance().replaceSceneWithFade(next, kFadeSeconds);
}
