#pragma once
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

/// A node that shows a picture: an image file or a named sprite-sheet frame. Its content
/// size is the picture's (untrimmed) size and its anchor (0.5, 0.5). A picture that cannot
/// be found leaves an empty sprite of size zero (and one log line), so a missing asset
/// never stops a screen from building. Main thread only.
class Sprite : public Node {
public:
    /// A sprite showing image file `file` (asset name, via the texture cache).
    static std::shared_ptr<Sprite> create(const std::string& file);
    /// A sprite showing the sprite-sheet frame `frameName` (see SpriteFrameCache).
    static std::shared_ptr<Sprite> createWithFrameName(const std::string& frameName);
    /// A sprite showing `frame` (an empty sprite for nullptr).
    static std::shared_ptr<Sprite> createWithFrame(const SpriteFramePtr& frame);
    /// A sprite showing the whole of `texture`, named `name`.
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& texture, const std::string& name = std::string());
    /// An empty sprite.
    static std::shared_ptr<Sprite> create();

    Sprite();

    /// Shows image file `file` instead; content size becomes the image's. Returns false
    /// (keeping the current picture) when the image cannot be loaded.
    bool setTexture(const std::string& file);
    /// Shows the whole of `texture`.
    void setTexture(const TexturePtr& texture, const std::string& name = std::string());
    /// Shows sheet frame `frameName`; false (keeping the current picture) when unknown.
    bool setSpriteFrame(const std::string& frameName);
    /// Shows `frame`; content size becomes its original size.
    void setSpriteFrame(const SpriteFramePtr& frame);
    /// The frame shown (nullptr for an empty sprite).
    const SpriteFramePtr& spriteFrame() const { return frame_; }
    /// The image file or frame name shown ("" for an empty sprite).
    const std::string& imageName() const;

    /// Mirrors the picture left-right or top-bottom.
    void setFlippedX(bool flipped) { assign(flippedX_, flipped); }
    void setFlippedY(bool flipped) { assign(flippedY_, flipped); }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

    /// Draws the fraction `part` (0..1 of the picture's upright box, y up) of `frame` with
    /// the picture placed inside `box` (the node's content box). Shared by sprites, progress
    /// bars and letters. Main thread.
    static void drawFramePart(Renderer& renderer, const SpriteFrame& frame, const Rect& part, const Rect& box,
                              const Affine& transform, Color3 color, uint8_t opacity);

private:
    SpriteFramePtr frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
