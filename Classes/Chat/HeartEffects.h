#pragma once
#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

/// The chat's affection effects: the flash over the header heart after an answer or a
/// reward, the effect beside the newest answer, and the gauge's fill image by level. Every
/// effect removes itself when it has played. Main thread only.
class HeartEffects {
public:
    /// The gauge's fill: the low image below 50, the full one from 50 up.
    static std::string gaugeImage(int motion);
    /// The affection label's colour: white over the fill from 50 up; below, where the label
    /// lies over the empty white heart, a deep rose.
    static engine::Color3 labelColor(int motion);
    /// Plays the plus or minus flash on `parent` at `at` (the header heart's centre).
    static void headerFlash(engine::Node* parent, engine::Vec2 at, bool plus);
    /// Plays the plus or minus effect on `parent` (a row of the history, or the message view)
    /// at z-order `z` with its right edge at `rightCentre`.
    static void answerEffect(engine::Node* parent, engine::Vec2 rightCentre, bool plus, int z = 0);
};
