#include "GameEngine/AdsManager.h"

AdsManager* AdsManager::getInstance() {
    static AdsManager* instance = new AdsManager();
    return instance;
}

void AdsManager::update(float dt, engine::Node* node) {
    (void)dt;
    (void)node;
}
