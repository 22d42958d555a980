#pragma once
#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

class MainLayer;

/// The layer holding the main screen once the first-run scenes are done. It owns the main
/// layer (its only child) and runs the per-frame tick that drives the whole game: the ads
/// coordinator, then the overlay manager, then the active game session, then the main
/// layer's held-back rebuilds. Main thread only.
class MainScene : public engine::Layer {
public:
    /// A plain scene holding one MainScene layer; nullptr when the set-up fails.
    static std::shared_ptr<engine::Scene> scene();
    /// The layer alone, set up; nullptr when the set-up fails.
    static std::shared_ptr<MainScene> create();

    /// Set-up: takes the coordinators, registers with the overlay manager, adds the main
    /// layer and schedules the tick.
    bool init() override;
    /// The per-frame tick, `dt` seconds since the previous frame.
    void update(float dt) override;

    MainLayer* mainLayer() const { return mainLayer_.get(); }

private:
    // The coordinators and the session are fetched every frame: a test may replace them
    // between frames.
    std::shared_ptr<MainLayer> mainLayer_;  // also a child
};
