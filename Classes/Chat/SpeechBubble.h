#pragma once
#include <memory>

namespace engine {
class Sprite;
}

/// A speech bubble of the chat: a one-point-high strip whose stretched middle and two caps
/// hang on it, so that the bubble grows by `kLineHeight` for every line of its text and
/// follows the strip's horizontal scale when it is narrowed. The strip's position is the
/// bubble's centre. Main thread only.
class SpeechBubble {
public:
    enum class Side { Character, Player };
    /// Points per text line the bubble is built for; the bubble's labels use it as their
    /// line height so text and bubble agree.
    static constexpr float kLineHeight = 30.0f;

    /// The strip with its middle and caps for `lines` lines (at least one is built).
    static std::shared_ptr<engine::Sprite> build(Side side, int lines);
    /// Height of the top cap image of `side`, for what sits above the bubble.
    static float capHeight(Side side);
};
