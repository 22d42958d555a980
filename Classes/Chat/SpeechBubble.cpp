/*
 * Assembles a bubble without its text: the middle and both caps are children of the strip, so one
 * position or horizontal scale set on the strip carries them all. The caller adds the strip to the
 * scene and places the label itself.
 */
#include "Chat/SpeechBubble.h"

#include <algorithm>

#include "engine/Sprite.h"

namespace {
const char* stripImage(SpeechBubble::Side side) {
    return side == SpeechBubble::Side::Character ? "TL/fukidashi/fukidashi_pxle.png"
                                                 : "TL/fukidashi/tl_fukidashi_player_pxle.png";
}
const char* topImage(SpeechBubble::Side side) {
    return side == SpeechBubble::Side::Character ? "TL/fukidashi/tl_fukidashi_top.png"
                                                 : "TL/fukidashi/tl_fukidashi_player_top.png";
}
const char* underImage(SpeechBubble::Side side) {
    return side == SpeechBubble::Side::Character ? "TL/fukidashi/tl_fukidashi_under.png"
                                                 : "TL/fukidashi/tl_fukidashi_player_under.png";
}
}  // namespace

std::shared_ptr<engine::Sprite> SpeechBubble::build(Side side, int lines) {
    lines = std::max(lines, 1);
    auto strip = engine::Sprite::create(stripImage(side));
    const float halfWidth = strip->contentSize().width / 2.0f;
    // Distance from the bubble's centre to each cap: 0 for one line, where the caps meet at the
    // strip, and 30 for three.
    const float halfSpan = static_cast<float>(lines) * kLineHeight / 2.0f - kLineHeight / 2.0f;

    auto middle = engine::Sprite::create(stripImage(side));
    middle->setPosition(halfWidth, 0.0f);
    // As the picture is one point high, the scale is the height: three lines give 60, which just
    // fills the gap between the caps.
    middle->setScaleY(static_cast<float>(lines) * kLineHeight - kLineHeight);
    strip->addChild(middle);

    auto top = engine::Sprite::create(topImage(side));
    top->setAnchor({0.5f, 0.0f});
    top->setPosition(halfWidth, halfSpan);
    strip->addChild(top);

    auto under = engine::Sprite::create(underImage(side));
    under->setAnchor({0.5f, 1.0f});
    under->setPosition(halfWidth, -halfSpan);
    strip->addChild(under);
    return strip;
}

// Loads a sprite only to read its size, so the result follows the picture if that is replaced.
float SpeechBubble::capHeight(Side side) {
    return engine::Sprite::create(topImage(side))->contentSize().height;
}
