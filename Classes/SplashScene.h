#pragma once
#include <memory>

#include "engine/Scene.h"

/// The first scene: the splash picture, the sprite sheets the screens take their frames
/// from, and after three seconds the way on. This is the core of the scene; the first-run
/// path (opening scene, notification permission) builds on it. Main thread only.
class SplashScene : public engine::Scene {
public:
    /// Makes the scene, set up; nullptr when the set-up fails.
    static std::shared_ptr<SplashScene> create();

    /// Set-up: adds the splash picture at the screen centre.
    bool init() override;
    /// When shown: loads the sprite sheets and starts the three-second wait.
    void onEnter() override;

    /// Goes to the main scene through a 0.3-second fade.
    void gotoMain();
};
