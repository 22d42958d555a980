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
    /// The tint of the label's outline, dark enough to set off white and rose over the white
    /// heart and the rose fill alike (at 50 the fill's edge runs through the label).
    static engine::Color3 labelOutline();
    /// Plays the plus or minus flash on `parent` at `at` (the header heart's centre).
    static void headerFlash(engine::Node* parent, engine::Vec2 at, bool plus);
    /// Plays the plus or minus effect on `parent` (a row of the history, or the message view)
    /// at z-order `z` with its right edge at `rightCentre`.
    static void answerEffect(engine::Node* parent, engine::Vec2 rightCentre, bool plus, int z = 0);
};
