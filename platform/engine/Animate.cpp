/*
 * Maps tween progress to a frame index and changes the sprite's picture only when that index
 * changes.
 */
#include "engine/Animate.h"

#include <algorithm>

#include "engine/Sprite.h"

namespace engine {

std::shared_ptr<Animate> Animate::create(const AnimationPtr& animation) { return std::make_shared<Animate>(animation); }

// The length is fixed here, so frames added to the animation later share the same run time.
Animate::Animate(const AnimationPtr& animation)
    : TweenAction(animation ? animation->duration() : 0.0f), animation_(animation) {}

void Animate::begin() {
    // Matches no index, so the first update sets a picture.
    shown_ = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) original_ = sprite->spriteFrame();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    const auto& frames = animation_->frames();
    if (t >= 1.0f && animation_->restoresOriginalFrame()) {
        if (original_) sprite->setSpriteFrame(original_);
        shown_ = -1;
        return;
    }
    const int count = static_cast<int>(frames.size());
    // With 4 frames, t = 0.5 gives index 2; t = 1 would give 4 and is held at 3.
    const int index = std::min(count - 1, static_cast<int>(t * static_cast<float>(count)));
    if (index != shown_) {
        shown_ = index;
        sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
    }
}

void Animate::stop() {
    // A finished run has already restored the picture in update().
    if (!isDone() && animation_ && animation_->restoresOriginalFrame() && original_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_);
    TweenAction::stop();
}

}  // namespace engine
