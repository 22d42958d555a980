/*
 * Sets up the layer that holds the main screen and, on each frame, hands the elapsed time to the
 * ads, overlay and session code ahead of the main layer.
 */
#include "Main/MainScene.h"

#include "GameEngine/AdsManager.h"
#include "GameSession.h"
#include "Main/LayerManager.h"
#include "Main/MainLayer.h"
#include "Screens/LayerScene.h"

std::shared_ptr<engine::Scene> MainScene::scene() { return sceneHolding(create()); }

std::shared_ptr<MainScene> MainScene::create() { return engine::makeNode<MainScene>(); }

bool MainScene::init() {
    if (!engine::Layer::init()) return false;
    LayerManager::getInstance()->setMainNode(this);
    mainLayer_ = engine::makeNode<MainLayer>();
    if (!mainLayer_) return false;
    addChild(mainLayer_, 0);
    // Scheduled last: a failed set-up starts no tick, so update() can use mainLayer_ unchecked.
    scheduleUpdate();
    return true;
}

void MainScene::update(float dt) {
    AdsManager::getInstance()->update(dt, this);
    LayerManager::getInstance()->process(dt);
    if (auto session = GameSession::active()) session->process(dt);
    mainLayer_->process();
}
