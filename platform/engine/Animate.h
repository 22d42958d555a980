#pragma once
#include <memory>

#include "engine/Actions.h"
#include "engine/Animation.h"

namespace engine {

/// Plays an Animation on a Sprite: each frame in turn for the animation's delay; at the end
/// of a run the sprite gets back its own picture when the animation says so (also when the
/// action is stopped part way). On any other node it does nothing. Main thread only.
class Animate : public TweenAction {
public:
    static std::shared_ptr<Animate> create(const AnimationPtr& animation);
    explicit Animate(const AnimationPtr& animation);
    void update(float t) override;
    void stop() override;
    const AnimationPtr& animation() const { return animation_; }

protected:
    void begin() override;

private:
    AnimationPtr animation_;
    SpriteFramePtr original_;
    int shown_ = -1;
};

}  // namespace engine
