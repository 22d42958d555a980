#include "MainLayer.h"

bool MainLayer::init() { return engine::Layer::init(); }

void MainLayer::process(float dt) { (void)dt; }
