/*
 * Builds the frame list of an animation from whole image files, named sheet frames or ready-made
 * frames. Frames are appended in call order, and a picture that is not found adds nothing, so
 * duration() counts only the frames that were added.
 */
#include "engine/Animation.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

std::shared_ptr<Animation> Animation::create(float delayPerFrame, bool restoreOriginalFrame) {
    auto animation = std::make_shared<Animation>();
    // A negative or NaN delay becomes 0, which makes duration() 0 too.
    animation->delay_ = delayPerFrame > 0.0f ? delayPerFrame : 0.0f;
    animation->restore_ = restoreOriginalFrame;
    return animation;
}

bool Animation::addFrameFromFile(const std::string& file) {
    TexturePtr texture = TextureCache::shared().texture(file);
    if (!texture) return false;
    frames_.push_back(SpriteFrame::wholeTexture(texture, file));
    return true;
}

bool Animation::addFrameFromName(const std::string& frameName) {
    SpriteFramePtr frame = SpriteFrameCache::shared().frame(frameName);
    if (!frame) {
        Log::warning("Animation: no sprite frame named %s", frameName.c_str());
        return false;
    }
    frames_.push_back(frame);
    return true;
}

void Animation::addFrame(const SpriteFramePtr& frame) {
    if (frame) frames_.push_back(frame);
}

}  // namespace engine
