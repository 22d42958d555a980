#pragma once
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace engine {

/// A named part of a texture: a whole image file or one picture of a sprite sheet.
/// `rect` is the picture's upright size at its place in the texture (pixels, origin
/// top-left); a `rotated` picture is stored turned 90 degrees clockwise and so covers
/// rect.size with width and height swapped. A trimmed picture sits inside `originalSize`
/// with its centre moved by `offset` (points, y up). Immutable once made; shared.
class SpriteFrame {
public:
    /// A frame covering the whole texture, named `name`. nullptr for a null texture.
    static std::shared_ptr<SpriteFrame> wholeTexture(const TexturePtr& texture, const std::string& name);
    /// A frame of a sheet. Main thread.
    static std::shared_ptr<SpriteFrame> create(const TexturePtr& texture, const std::string& name, Rect rect,
                                               bool rotated, Vec2 offset, Size originalSize);

    const TexturePtr& texture() const { return texture_; }
    /// The file or frame name the frame was made from.
    const std::string& name() const { return name_; }
    Rect rect() const { return rect_; }
    bool rotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

    /// The rectangle of the texture the picture occupies (sides swapped when rotated).
    Rect textureRegion() const;
    /// Where the trimmed picture lies inside the original size, in points (y up).
    Rect placement() const;

private:
    TexturePtr texture_;
    std::string name_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace engine
