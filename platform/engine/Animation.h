#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

/// The frames of a frame animation with the time each is shown. Played by Animate; one
/// animation may be shared by several. Main thread only.
class Animation {
public:
    /// An empty animation showing each frame for `delayPerFrame` seconds.
    static std::shared_ptr<Animation> create(float delayPerFrame, bool restoreOriginalFrame = false);

    /// Appends the picture of image file `file`; false (and a log line) when it cannot load.
    bool addFrameFromFile(const std::string& file);
    /// Appends sheet frame `frameName`; false (and a log line) when unknown.
    bool addFrameFromName(const std::string& frameName);
    /// Appends `frame` (ignored when null).
    void addFrame(const SpriteFramePtr& frame);

    const std::vector<SpriteFramePtr>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    /// Whether the sprite goes back to the picture it had before once a run ends.
    bool restoresOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    /// Length of one run in seconds.
    float duration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    std::vector<SpriteFramePtr> frames_;
    float delay_ = 0.1f;
    bool restore_ = false;
};

using AnimationPtr = std::shared_ptr<Animation>;

}  // namespace engine
