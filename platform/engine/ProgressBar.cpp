/*
 * Shows a percentage as a cut-out of a sprite's picture. The setters keep the state, and each draw
 * derives the shown fraction from it afresh, then hands it on with the full content box and the
 * sprite's tint and opacity multiplied by the node's own.
 */
#include "engine/ProgressBar.h"

#include <algorithm>

namespace engine {

ProgressBar::ProgressBar() { setAnchor(Vec2(0.5f, 0.5f)); }

std::shared_ptr<ProgressBar> ProgressBar::create(const SpritePtr& sprite) {
    auto bar = makeNode<ProgressBar>();
    bar->setSprite(sprite);
    return bar;
}

void ProgressBar::setSprite(const SpritePtr& sprite) {
    // Setting the same sprite again skips markChanged, yet its content size is still read anew
    // below.
    if (sprite_ != sprite) markChanged();
    sprite_ = sprite;
    setContentSize(sprite ? sprite->contentSize() : Size());
}

void ProgressBar::setPercentage(float percent) { assign(percentage_, std::clamp(percent, 0.0f, 100.0f)); }

Rect ProgressBar::shownPart() const {
    const float alpha = percentage_ / 100.0f;
    auto axis = [alpha](float rate, float mid, float& start, float& length) {
        const float r = std::clamp(rate, 0.0f, 1.0f);
        // At 25 percent, rate 1 and midpoint 0.5 give length 0.25 and start 0.375, so both ends
        // move; rate 0 gives length 1 and start 0.
        length = 1.0f - r * (1.0f - alpha);
        start = std::clamp(mid, 0.0f, 1.0f) * (1.0f - length);
    };
    float x = 0, w = 1, y = 0, h = 1;
    axis(rate_.x, midpoint_.x, x, w);
    axis(rate_.y, midpoint_.y, y, h);
    return Rect(x, y, w, h);
}

void ProgressBar::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (!sprite_ || !sprite_->spriteFrame() || percentage_ <= 0.0f) return;
    const uint8_t o = static_cast<uint8_t>(static_cast<unsigned>(opacity) * sprite_->opacity() / 255);
    const Color3 c = sprite_->color();
    const Color3 mine = color();
    const Color3 tint(static_cast<uint8_t>(c.r * mine.r / 255), static_cast<uint8_t>(c.g * mine.g / 255),
                      static_cast<uint8_t>(c.b * mine.b / 255));
    Sprite::drawFramePart(renderer, *sprite_->spriteFrame(), shownPart(), Rect(Vec2(), contentSize()), transform, tint, o);
}

}  // namespace engine
