/*
 * Shows one SpriteFrame, or nothing, at the size the picture had before trimming. The setters for
 * files, textures and frame names all end in the setSpriteFrame() that takes a frame, so frame and
 * content size change together. draw() adds the mirroring and hands the whole picture to
 * drawFramePart(), which maps a part of the upright box to texture pixels and keeps no state.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchor(Vec2(0.5f, 0.5f)); }

std::shared_ptr<Sprite> Sprite::create() { return makeNode<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = makeNode<Sprite>();
    sprite->setTexture(file);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    auto sprite = makeNode<Sprite>();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(const SpriteFramePtr& frame) {
    auto sprite = makeNode<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& texture, const std::string& name) {
    auto sprite = makeNode<Sprite>();
    // An unnamed texture goes by its own key; the null test keeps key() from being called on no
    // texture.
    sprite->setTexture(texture, name.empty() && texture ? texture->key() : name);
    return sprite;
}

bool Sprite::setTexture(const std::string& file) {
    TexturePtr texture = TextureCache::shared().texture(file);
    if (!texture) return false;
    setTexture(texture, file);
    return true;
}

void Sprite::setTexture(const TexturePtr& texture, const std::string& name) {
    setSpriteFrame(SpriteFrame::wholeTexture(texture, name));
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFramePtr frame = SpriteFrameCache::shared().frame(frameName);
    if (!frame) {
        Log::warning("Sprite: no sprite frame named %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    // Frames are compared by pointer, so setting the same one again does not mark the node changed
    // here.
    if (frame_ != frame) markChanged();
    frame_ = frame;
    setContentSize(frame ? frame->originalSize() : Size());
}

const std::string& Sprite::imageName() const {
    // The name is returned by reference, so the empty case needs a string that outlives the call.
    static const std::string empty;
    return frame_ ? frame_->name() : empty;
}

void Sprite::drawFramePart(Renderer& renderer, const SpriteFrame& frame, const Rect& part, const Rect& box,
                           const Affine& transform, Color3 color, uint8_t opacity) {
    if (!frame.texture()) return;
    // The trimmed picture inside the original box, scaled to `box`.
    const Size original = frame.originalSize();
    // A frame with no original size is drawn unscaled instead of dividing by zero.
    const float kx = original.width > 0 ? box.size.width / original.width : 1.0f;
    const float ky = original.height > 0 ? box.size.height / original.height : 1.0f;
    const Rect placed = frame.placement();
    const Rect picture(box.origin.x + placed.origin.x * kx, box.origin.y + placed.origin.y * ky,
                       placed.size.width * kx, placed.size.height * ky);
    // The requested part of the box, clipped to the picture.
    const float px0 = box.origin.x + part.minX() * box.size.width, px1 = box.origin.x + part.maxX() * box.size.width;
    const float py0 = box.origin.y + part.minY() * box.size.height, py1 = box.origin.y + part.maxY() * box.size.height;
    const float x0 = std::max(px0, picture.minX()), x1 = std::min(px1, picture.maxX());
    const float y0 = std::max(py0, picture.minY()), y1 = std::min(py1, picture.maxY());
    // Nothing is drawn when the part misses the picture, for instance when it covers only trimmed
    // margin. The size tests also keep the divisions below from a zero divisor.
    if (x1 <= x0 || y1 <= y0 || picture.size.width <= 0 || picture.size.height <= 0) return;
    // Fractions of the picture, y up.
    const float fx0 = (x0 - picture.minX()) / picture.size.width, fx1 = (x1 - picture.minX()) / picture.size.width;
    const float fy0 = (y0 - picture.minY()) / picture.size.height, fy1 = (y1 - picture.minY()) / picture.size.height;
    const Rect r = frame.rect();
    Rect source;
    if (!frame.rotated()) {
        // Texture rows run downwards, so the top edge fy1 gives the first row. With box and
        // original size 100x50, placement (10,5,80,40), rect (200,300,80,40) and the left half as
        // part, x runs from 10 to 50, fx from 0 to 0.5, and the source is (200,300,40,40).
        source = Rect(r.origin.x + fx0 * r.size.width, r.origin.y + (1.0f - fy1) * r.size.height,
                      (fx1 - fx0) * r.size.width, (fy1 - fy0) * r.size.height);
    } else {
        // Stored turned clockwise: upright x runs down the texture, upright y (up) runs right.
        source = Rect(r.origin.x + fy0 * r.size.height, r.origin.y + fx0 * r.size.width,
                      (fy1 - fy0) * r.size.height, (fx1 - fx0) * r.size.width);
    }
    renderer.drawTexture(*frame.texture(), source, Rect(x0, y0, x1 - x0, y1 - y0), transform, color, opacity,
                         frame.rotated());
}

void Sprite::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (!frame_) return;
    Affine t = transform;
    const Size size = contentSize();
    // Mirroring maps x to width - x, so the picture stays inside its box: at width 80, x 10 lands
    // on 70.
    if (flippedX_) t = t.then(Affine{-1.0f, 1.0f, size.width, 0.0f});
    if (flippedY_) t = t.then(Affine{1.0f, -1.0f, 0.0f, size.height});
    drawFramePart(renderer, *frame_, Rect(0, 0, 1, 1), Rect(Vec2(), size), t, color(), opacity);
}

}  // namespace engine
