/*
 * Builds frames and derives from the upright rect both the texture area covered and the place
 * inside the untrimmed box.
 */
#include "engine/SpriteFrame.h"

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::wholeTexture(const TexturePtr& texture, const std::string& name) {
    if (!texture) return nullptr;
    return create(texture, name, Rect(Vec2(), texture->size()), false, Vec2(), texture->size());
}

std::shared_ptr<SpriteFrame> SpriteFrame::create(const TexturePtr& texture, const std::string& name, Rect rect,
                                                 bool rotated, Vec2 offset, Size originalSize) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture_ = texture;
    frame->name_ = name;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    // If either original side is zero or negative, the picture counts as untrimmed and takes the
    // rect's size.
    frame->originalSize_ = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return frame;
}

Rect SpriteFrame::textureRegion() const {
    if (!rotated_) return rect_;
    return Rect(rect_.origin, Size(rect_.size.height, rect_.size.width));
}

Rect SpriteFrame::placement() const {
    // Centres the picture, then shifts it: a 40x60 picture in a 100x100 original with offset (5,
    // 0) lies at (35, 20).
    return Rect((originalSize_.width - rect_.size.width) * 0.5f + offset_.x,
                (originalSize_.height - rect_.size.height) * 0.5f + offset_.y, rect_.size.width, rect_.size.height);
}

}  // namespace engine
