#include "MainLayer.h"

#include "Story/GameDataManager.h"

bool MainLayer::init() { return engine::Layer::init(); }

void MainLayer::process(float dt) {
    // The tick that drives the story: every conversation advances on wall-clock time. The
    // refresh level is taken every frame so it never piles up; the lists it would rebuild
    // come with the main screen's panes.
    GameDataManager* roster = GameDataManager::getInstance();
    roster->process(dt);
    roster->isNewRefresh();
}
