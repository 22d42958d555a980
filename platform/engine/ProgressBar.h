#pragma once
#include <memory>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

/// A progress indicator of bar type: shows part of a sprite's picture according to a
/// percentage. `midpoint` is where the bar grows from (fractions of the picture, (0, 0) the
/// lower-left corner); `barChangeRate` says which axes grow ((1, 0) sideways, (0, 1)
/// upwards; an axis with rate 0 is always shown whole). Content size is the sprite's;
/// anchor (0.5, 0.5). Main thread only.
class ProgressBar : public Node {
public:
    /// A bar over `sprite` (its picture, colour and opacity are used; the sprite itself is
    /// not added to the scene). Percentage starts at 0.
    static std::shared_ptr<ProgressBar> create(const SpritePtr& sprite);

    ProgressBar();

    /// Changes the sprite whose picture is shown; the percentage is kept.
    void setSprite(const SpritePtr& sprite);
    const SpritePtr& sprite() const { return sprite_; }

    /// 0..100, clamped.
    void setPercentage(float percent);
    float percentage() const { return percentage_; }

    void setMidpoint(Vec2 midpoint) { assign(midpoint_, midpoint); }
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { assign(rate_, rate); }
    Vec2 barChangeRate() const { return rate_; }

    /// The shown part of the picture as fractions (y up) at the current percentage.
    Rect shownPart() const;

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

private:
    SpritePtr sprite_;
    float percentage_ = 0.0f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 0.0f};
};

}  // namespace engine
