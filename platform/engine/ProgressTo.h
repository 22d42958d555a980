#pragma once
#include <memory>

#include "engine/Actions.h"

namespace engine {

/// Moves a ProgressBar's percentage from where it is to `percent` in `duration` seconds.
/// On any other node it does nothing. Main thread only.
class ProgressTo : public TweenAction {
public:
    static std::shared_ptr<ProgressTo> create(float duration, float percent);
    ProgressTo(float duration, float percent) : TweenAction(duration), to_(percent) {}
    void update(float t) override;

protected:
    void begin() override;

private:
    float from_ = 0.0f;
    float to_;
};

}  // namespace engine
