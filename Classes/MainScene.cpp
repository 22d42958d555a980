/*
 * Builds the main screen's layer inside a scene and hands every frame on to the ads, the overlays
 * and the screen. update() uses the three pointers set by init() without checking them, so the
 * tick is scheduled only after all are in place.
 */
#include "MainScene.h"

#include "GameEngine/AdsManager.h"
#include "LayerManager.h"
#include "MainLayer.h"

std::shared_ptr<engine::Scene> MainScene::scene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

std::shared_ptr<MainScene> MainScene::create() { return engine::makeNode<MainScene>(); }

bool MainScene::init() {
    if (!engine::Layer::init()) return false;
    ads_ = AdsManager::getInstance();
    layers_ = LayerManager::getInstance();
    layers_->setMainNode(this);
    auto mainLayer = engine::makeNode<MainLayer>();
    if (!mainLayer) return false;
    // The plain pointer stays usable because the child list holds the layer.
    mainLayer_ = mainLayer.get();
    addChild(mainLayer, 0);
    scheduleUpdate();
    return true;
}

void MainScene::update(float dt) {
    ads_->update(dt, this);
    layers_->process(dt);
    mainLayer_->process(dt);
}
