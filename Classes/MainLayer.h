#pragma once
#include <memory>

#include "engine/Layer.h"

/// The main screen, reduced to what the main scene needs; the full screen (header, panes,
/// footer tabs, video and dialog flows) builds on this class. Main thread only.
class MainLayer : public engine::Layer {
public:
    /// The layer's creation hook: builds the screen; returns true.
    bool init() override;
    /// The main tick of the screen, `dt` seconds elapsed: advances the cast roster.
    void process(float dt);
};
