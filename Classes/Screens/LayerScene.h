#pragma once
#include <memory>

#include "engine/Scene.h"

/// A plain scene holding one layer: what every screen's scene() factory returns. nullptr
/// when the layer could not be made. Main thread only.
template <typename LayerType>
std::shared_ptr<engine::Scene> sceneHolding(const std::shared_ptr<LayerType>& layer) {
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}
