#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Renderer;

namespace engine {

class Texture;

/// Draws textured and filled rectangles through an SDL renderer, mapping design-space points
/// (y up) to frame pixels (y down). The same renderer serves a window and an offscreen
/// surface. Used by nodes while they draw; never changes the scene. Main thread only.
class Renderer {
public:
    /// Wraps `sdl` (not owned) drawing into a frame of `frameWidth` x `frameHeight` pixels.
    Renderer(SDL_Renderer* sdl, int frameWidth, int frameHeight);

    /// The wrapped SDL renderer.
    SDL_Renderer* sdl() const { return sdl_; }
    /// Wraps `sdl` from now on (a window's renderer made after the view).
    void attach(SDL_Renderer* sdl) { sdl_ = sdl; }
    /// A number that differs between renderers, so textures know when to re-upload.
    uint64_t generation() const { return generation_; }

    /// Changes the size of what is drawn into (a resized window) and the box the frame is
    /// shown in; nothing is drawn outside the box. A box of zero size means the whole output.
    void setOutput(int outputWidth, int outputHeight, Rect box);

    /// Design points per pixel scale and the pixel offset of the design origin.
    void setDesignTransform(float scale, Vec2 offsetPixels);
    float designScale() const { return scale_; }

    /// Fills the whole frame with `color`; resets the draw-call count and ends every clip.
    void clear(Color3 color);
    /// Starts a frame that redraws only the design-space box `region` over the last frame:
    /// ends every clip, clips to the region (within the letterbox), fills it with `color` and
    /// resets the draw-call count. The caller draws the scene and ends with popClip().
    void beginRegion(const Rect& region, Color3 color);

    /// Draws the part `source` (texture pixels, origin top-left) of `texture` onto the
    /// rectangle `local` of a node whose space maps to design space by `transform`, tinted by
    /// `color` with `opacity`. `rotated` means the source is stored turned 90 degrees
    /// clockwise (as sprite sheets do) and is turned back while drawing.
    void drawTexture(Texture& texture, const Rect& source, const Rect& local, const Affine& transform,
                     Color3 color, uint8_t opacity, bool rotated = false);

    /// Fills the rectangle `local` of a node's space with `color`.
    void fillRect(const Rect& local, const Affine& transform, Color4 color);

    /// Limits drawing to the rectangle `local` of a node's space (within the clip already in
    /// force) until the matching popClip(). Clipping nodes push and pop around their subtree
    /// while it is drawn, so a clip never outlives the drawing of its node.
    void pushClip(const Rect& local, const Affine& transform);
    void popClip();
    /// Whether anything drawn inside the rectangle `local` of a node's space could show: false
    /// when it lies wholly outside the clip in force (or the frame).
    bool mayDraw(const Rect& local, const Affine& transform) const;
    /// Clips in force (the letterbox counts as one).
    size_t clipDepth() const { return clips_.size(); }

    /// Texture draws and fills issued since the last clear().
    int drawCalls() const { return drawCalls_; }
    /// Frames begun (clear or beginRegion) on this renderer: what was drawn in the current one
    /// has this number.
    uint64_t frameNumber() const { return frameNumber_; }

private:
    SDL_Renderer* sdl_;
    int frameWidth_;
    int frameHeight_;
    float scale_ = 1.0f;
    Vec2 offset_;
    uint64_t generation_;
    int drawCalls_ = 0;
    uint64_t frameNumber_ = 0;
    struct PixelRect {
        int x, y, w, h;
    };
    std::vector<PixelRect> clips_;  // outermost first
    PixelRect box_{0, 0, 0, 0};     // the letterbox, when the output is larger than the frame
    void applyTopClip();
    bool clippedAway() const { return !clips_.empty() && (clips_.back().w == 0 || clips_.back().h == 0); }
};

}  // namespace engine
