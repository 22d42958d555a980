/*
 * Creates the one overlay manager on first use and keeps it until the program ends.
 */
#include "LayerManager.h"

LayerManager* LayerManager::getInstance() {
    static LayerManager* instance = new LayerManager();
    return instance;
}

void LayerManager::process(float dt) { (void)dt; }
