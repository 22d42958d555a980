/*
 * Gives each test a running scene and a way to advance the director by exact time steps, with no
 * real clock involved.
 */
#pragma once
#include "TestEnvironment.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/View.h"

// A headless director with a 640 x 960 offscreen view and a running empty scene.
class HeadlessTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        vntest::EngineTest::SetUp();
        ASSERT_TRUE(engine::Director::instance().useOffscreenView(640, 960));
        engine::Director::instance().view()->setDesignResolution({640, 960}, engine::ResolutionPolicy::FixedWidth);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        // A scene change takes effect in a step; a zero-length one starts the scene without
        // advancing time.
        engine::Director::instance().step(0.0f);
    }
    void TearDown() override {
        scene.reset();
        vntest::EngineTest::TearDown();
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::Director::instance().step(dt);
    }
    engine::ScenePtr scene;
};
