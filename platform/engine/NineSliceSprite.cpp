/*
 * Draws a picture as a three by three grid whose middle row and column take up the difference
 * between picture size and content size. The factories differ only in how they find the frame and
 * all end in createWithFrame. draw() works out the grid lines twice, in the picture and in the
 * target box, and sends each non-empty piece to Sprite::drawFramePart.
 */
#include "engine/NineSliceSprite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

NineSliceSprite::NineSliceSprite() { setAnchor(Vec2(0.5f, 0.5f)); }

std::shared_ptr<NineSliceSprite> NineSliceSprite::createWithFrame(const SpriteFramePtr& frame, Rect centre) {
    auto node = makeNode<NineSliceSprite>();
    node->frame_ = frame;
    if (frame) node->setContentSize(frame->originalSize());
    // Comes after frame_ is set, because an empty centre is replaced by thirds of the frame's
    // size.
    node->setCentre(centre);
    return node;
}

std::shared_ptr<NineSliceSprite> NineSliceSprite::create(const std::string& file, Rect centre) {
    return createWithFrame(SpriteFrame::wholeTexture(TextureCache::shared().texture(file), file), centre);
}

std::shared_ptr<NineSliceSprite> NineSliceSprite::createWithFrameName(const std::string& frameName, Rect centre) {
    SpriteFramePtr frame = SpriteFrameCache::shared().frame(frameName);
    if (!frame) Log::warning("NineSliceSprite: no sprite frame named %s", frameName.c_str());
    return createWithFrame(frame, centre);
}

void NineSliceSprite::setCentre(Rect centre) {
    const Size size = frame_ ? frame_->originalSize() : Size();
    if (centre.size.width <= 0 || centre.size.height <= 0)
        centre = Rect(size.width / 3.0f, size.height / 3.0f, size.width / 3.0f, size.height / 3.0f);
    assign(centre_, centre);
}

const std::string& NineSliceSprite::imageName() const {
    static const std::string empty;
    return frame_ ? frame_->name() : empty;
}

void NineSliceSprite::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (!frame_) return;
    const Size image = frame_->originalSize();
    const Size target = contentSize();
    // Also keeps the divisions by the picture's size below from dividing by zero.
    if (image.width <= 0 || image.height <= 0 || target.width <= 0 || target.height <= 0) return;
    // Column and row edges in picture fractions (y up) and in target points; borders that do
    // not fit shrink in proportion.
    const float left = centre_.minX(), right = image.width - centre_.maxX();
    // The centre counts y from the top of the picture, so its minY is the height of the top
    // border.
    const float top = centre_.minY(), bottom = image.height - centre_.maxY();
    // With borders of 20 + 20 and a target 30 wide, kx is 0.75: each border shrinks to 15 and the
    // middle column vanishes. The 1e-3 floor avoids a division by zero when there are no borders.
    const float kx = std::min(1.0f, target.width / std::max(1e-3f, left + right));
    const float ky = std::min(1.0f, target.height / std::max(1e-3f, top + bottom));
    const float srcX[4] = {0, left / image.width, centre_.maxX() / image.width, 1};
    const float srcY[4] = {0, bottom / image.height, (image.height - top) / image.height, 1};
    const float dstX[4] = {0, left * kx, target.width - right * kx, target.width};
    const float dstY[4] = {0, bottom * ky, target.height - top * ky, target.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            const float dw = dstX[col + 1] - dstX[col], dh = dstY[row + 1] - dstY[row];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            // Map the piece's picture box onto its target box: the whole picture box is scaled
            // so that this piece lands where it belongs.
            const float scaleX = dw / (sw * image.width), scaleY = dh / (sh * image.height);
            // For a picture 60 wide with borders of 20 and a target of 100, the middle column has
            // scale 60 / 20 = 3 and offset 20 - 20 * 3 = -40, so picture x 20 lands on 20 and 40
            // on 80.
            const Affine piece{scaleX, scaleY, dstX[col] - srcX[col] * image.width * scaleX,
                               dstY[row] - srcY[row] * image.height * scaleY};
            Sprite::drawFramePart(renderer, *frame_, Rect(srcX[col], srcY[row], sw, sh), Rect(Vec2(), image),
                                  transform.then(piece), color(), opacity);
        }
    }
}

}  // namespace engine
