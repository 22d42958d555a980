/*
 * Turns rectangles in node space into SDL draws. A node transform leads to design space, then
 * scale and offset lead to pixels, where y is subtracted from the frame height because SDL counts
 * downwards. A frame starts with clear or beginRegion, which rebuild the clip stack with the
 * letterbox at its bottom; nested clips can only shrink what is below them. The draws read that
 * stack to skip work early, while SDL itself holds just the top entry.
 */
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Texture.h"

namespace engine {
namespace {
// Counting starts at 1, so no renderer has generation 0.
uint64_t gNextGeneration = 1;
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, int frameWidth, int frameHeight)
    : sdl_(sdl), frameWidth_(frameWidth), frameHeight_(frameHeight), generation_(gNextGeneration++) {}

// The vertical offset is measured upwards from the bottom of the frame, since it is added before
// the flip.
void Renderer::setDesignTransform(float scale, Vec2 offsetPixels) {
    scale_ = scale;
    offset_ = offsetPixels;
}

void Renderer::setOutput(int outputWidth, int outputHeight, Rect box) {
    frameWidth_ = outputWidth;
    frameHeight_ = outputHeight;
    // Only stored here: the clip stack is left alone, so a new box takes effect at the next clear
    // or beginRegion.
    box_ = {static_cast<int>(std::lround(box.origin.x)), static_cast<int>(std::lround(box.origin.y)),
            static_cast<int>(std::lround(box.size.width)), static_cast<int>(std::lround(box.size.height))};
}

void Renderer::clear(Color3 color) {
    // The bars around a letterbox get the clear colour; everything else stays inside the box.
    clips_.clear();
    applyTopClip();
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, 255);
    SDL_RenderClear(sdl_);
    // As the outermost entry, the box bounds each clip pushed later in the frame.
    if (box_.w > 0 && box_.h > 0) clips_.push_back(box_);
    applyTopClip();
    drawCalls_ = 0;
    ++frameNumber_;
}

void Renderer::beginRegion(const Rect& region, Color3 color) {
    clips_.clear();
    if (box_.w > 0 && box_.h > 0) clips_.push_back(box_);
    // The region is cut to the letterbox by pushClip, so the fill below cannot spill into the
    // bars. This clip stays on the stack for the scene until the caller pops it.
    pushClip(region, Affine());
    fillRect(region, Affine(), Color4(color.r, color.g, color.b, 255));
    // Reset after the fill, so the background does not count as a draw call, just as in clear.
    drawCalls_ = 0;
    ++frameNumber_;
}

void Renderer::pushClip(const Rect& local, const Affine& transform) {
    const Vec2 a = transform.apply(local.origin);
    const Vec2 b = transform.apply({local.maxX(), local.maxY()});
    const float x0 = a.x * scale_ + offset_.x, x1 = b.x * scale_ + offset_.x;
    const float y0 = frameHeight_ - (a.y * scale_ + offset_.y), y1 = frameHeight_ - (b.y * scale_ + offset_.y);
    // Rounding outwards keeps pixels that are partly covered: edges at 10.4 and 20.2 become 10 and
    // 21. Only two opposite corners are transformed, so the clip is the upright box they span.
    int left = static_cast<int>(std::floor(std::min(x0, x1)));
    int top = static_cast<int>(std::floor(std::min(y0, y1)));
    int right = static_cast<int>(std::ceil(std::max(x0, x1)));
    int bottom = static_cast<int>(std::ceil(std::max(y0, y1)));
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        left = std::max(left, outer.x);
        top = std::max(top, outer.y);
        right = std::min(right, outer.x + outer.w);
        bottom = std::min(bottom, outer.y + outer.h);
    }
    // Without overlap the size is clamped to zero, but the entry is still pushed so that the
    // matching popClip removes the right one. The draws then return early through clippedAway.
    clips_.push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
    applyTopClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    // SDL knows nothing of the stack, so the enclosing clip has to be set again after the pop.
    applyTopClip();
}

void Renderer::applyTopClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const PixelRect& top = clips_.back();
    const SDL_Rect rect{top.x, top.y, top.w, top.h};
    SDL_RenderSetClipRect(sdl_, &rect);
}

bool Renderer::mayDraw(const Rect& local, const Affine& transform) const {
    const Vec2 a = transform.apply(local.origin);
    const Vec2 b = transform.apply({local.maxX(), local.maxY()});
    const float x0 = a.x * scale_ + offset_.x, x1 = b.x * scale_ + offset_.x;
    const float y0 = frameHeight_ - (a.y * scale_ + offset_.y), y1 = frameHeight_ - (b.y * scale_ + offset_.y);
    // The innermost clip already lies within the outer ones, so testing against it alone is
    // enough; the frame serves only when no clip is in force.
    float left = 0.0f, top = 0.0f, right = static_cast<float>(frameWidth_), bottom = static_cast<float>(frameHeight_);
    if (!clips_.empty()) {
        const PixelRect& clip = clips_.back();
        left = static_cast<float>(clip.x);
        top = static_cast<float>(clip.y);
        right = static_cast<float>(clip.x + clip.w);
        bottom = static_cast<float>(clip.y + clip.h);
    }
    // Edges that touch count as inside: a line of zero width on the edge is kept.
    return std::max(x0, x1) >= left && std::min(x0, x1) <= right && std::max(y0, y1) >= top &&
           std::min(y0, y1) <= bottom;
}

void Renderer::drawTexture(Texture& texture, const Rect& source, const Rect& local, const Affine& transform,
                           Color3 color, uint8_t opacity, bool rotated) {
    if (opacity == 0 || source.size.width <= 0 || source.size.height <= 0 || clippedAway()) return;
    // Corners in pixels; a negative scale flips the image.
    const Vec2 a = transform.apply(local.origin);
    const Vec2 b = transform.apply({local.maxX(), local.maxY()});
    const float x0 = a.x * scale_ + offset_.x, x1 = b.x * scale_ + offset_.x;
    const float y0 = frameHeight_ - (a.y * scale_ + offset_.y), y1 = frameHeight_ - (b.y * scale_ + offset_.y);
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float top = std::min(y0, y1), bottom = std::max(y0, y1);
    // This comes before the device texture is requested, so a picture outside the frame never
    // causes that request. Unlike in mayDraw, merely touching the edge counts as outside.
    if (right <= 0 || bottom <= 0 || left >= frameWidth_ || top >= frameHeight_) return;
    if (right - left < 0.01f || bottom - top < 0.01f) return;
    SDL_Texture* device = texture.deviceTexture(*this);
    if (!device) return;
    SDL_SetTextureColorMod(device, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(device, opacity);
    // An opaque texture at full opacity can overwrite the target, but any lower opacity needs
    // blending to have an effect. The mode stays on the SDL texture between draws, so it is chosen
    // anew each time.
    if (texture.isOpaque()) SDL_SetTextureBlendMode(device, opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{static_cast<int>(std::lround(source.origin.x)), static_cast<int>(std::lround(source.origin.y)),
                       static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
    int flip = SDL_FLIP_NONE;
    if (x1 < x0) flip |= SDL_FLIP_HORIZONTAL;
    if (y1 > y0) flip |= SDL_FLIP_VERTICAL;  // y grows downwards in pixels
    ++drawCalls_;
    if (!rotated) {
        if (flip == SDL_FLIP_NONE) {
            // Whole pixels: an unscaled picture then takes SDL's plain blit instead of the
            // scaling one.
            const int x = static_cast<int>(std::lround(left)), y = static_cast<int>(std::lround(top));
            // The width comes from the rounded edges, not from a rounded width, so pictures
            // sharing an edge meet without a gap. Edges 10.4 and 20.6 give x 10 and width 11;
            // edges 10.1 and 10.4 give width 0 and no copy, though the call was counted.
            const SDL_Rect dst{x, y, static_cast<int>(std::lround(right)) - x, static_cast<int>(std::lround(bottom)) - y};
            if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(sdl_, device, &src, &dst);
            return;
        }
        const SDL_FRect dst{left, top, right - left, bottom - top};
        SDL_RenderCopyExF(sdl_, device, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // The stored image is the upright one turned clockwise: draw it into a box with swapped
    // sides around the same centre and turn it back by 90 degrees counter-clockwise.
    const float w = right - left, h = bottom - top;
    const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    // For an upright box 40 wide and 100 high centred on (50, 100), this is x 0, y 80, 100 wide
    // and 40 high. The quarter turn about its centre then covers x 30 to 70 and y 50 to 150.
    const SDL_FRect dst{cx - h * 0.5f, cy - w * 0.5f, h, w};
    SDL_RenderCopyExF(sdl_, device, &src, &dst, -90.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::fillRect(const Rect& local, const Affine& transform, Color4 color) {
    if (color.a == 0 || clippedAway()) return;
    const Vec2 a = transform.apply(local.origin);
    const Vec2 b = transform.apply({local.maxX(), local.maxY()});
    const float x0 = a.x * scale_ + offset_.x, x1 = b.x * scale_ + offset_.x;
    const float y0 = frameHeight_ - (a.y * scale_ + offset_.y), y1 = frameHeight_ - (b.y * scale_ + offset_.y);
    // A mirrored transform swaps the corners, so the minimum and the absolute difference keep the
    // size from going negative.
    const SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    SDL_SetRenderDrawBlendMode(sdl_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(sdl_, &dst);
    ++drawCalls_;
}

}  // namespace engine
