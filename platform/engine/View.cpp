/*
 * Ties a frame of fixed size to an SDL window or an offscreen surface: it makes the renderer,
 * works out the scales, and presents or reads back what was drawn. A point goes from design space
 * (y upwards) to frame pixels (y downwards), then through the letterbox `box_` to output pixels;
 * applyPolicy() gives the renderer the combined transform. startWindow() may leave the renderer to
 * another thread, so presenting, reading back and the kept-frame calls go through finishWindow()
 * first. beginKeptFrame() or drawInKeptFrame() points drawing at `kept_`, and present() copies
 * that texture to the output and resets the target.
 */
#include "engine/View.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/X11Display.h"

namespace engine {

std::unique_ptr<View> View::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::warning("View: bad offscreen size %dx%d", width, height);
        return nullptr;
    }
    // The view owns each piece as soon as it is made, so the early returns below leave the cleanup
    // to the destructor, which skips what is still null.
    std::unique_ptr<View> view(new View());
    view->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!view->offscreen_) {
        Log::error("View: cannot make an offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    view->sdl_ = SDL_CreateSoftwareRenderer(view->offscreen_);
    if (!view->sdl_) {
        Log::error("View: cannot make the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    view->frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    view->outputSize_ = view->frameSize_;
    view->box_ = Rect(Vec2(), view->frameSize_);
    view->renderer_ = std::make_unique<Renderer>(view->sdl_, width, height);
    // Has to follow the making of the Renderer, which applyPolicy() dereferences. The design
    // equals the frame here, so the scale is 1 until the caller sets another.
    view->setDesignResolution(Size(static_cast<float>(width), static_cast<float>(height)), ResolutionPolicy::FixedWidth);
    return view;
}

// The view returned has a window but no renderer, frame size or Renderer object yet;
// createWindow() and startWindow() add them.
std::unique_ptr<View> View::openWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error("View: no display for a window: %s", SDL_GetError());
        return nullptr;
    }
    if (x11::isSdlVideoDriver()) x11::endProcessWhenDisplayIsLost();
    std::unique_ptr<View> view(new View());
    view->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!view->window_) {
        Log::error("View: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    return view;
}

// Static and given just the window, so it can run on another thread without touching the view.
View::MadeRenderer View::makeRenderer(SDL_Window* window, WindowRendering rendering) {
    MadeRenderer made;
    if (rendering == WindowRendering::Accelerated) made.sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Chosen software: the window's surface is then the display's shared memory rather than
    // the texture of an OpenGL renderer, drawn into once and kept between presents.
    else SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Reached for chosen software and also after a failed accelerated attempt, which makes
    // software the fallback.
    if (!made.sdl) made.sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!made.sdl) made.error = SDL_GetError();
    return made;
}

// Resets the box to the whole output, so frame and output are equal again afterwards. The scale is
// left as it was; the callers run applyPolicy() when the size has changed.
void View::attachRenderer(SDL_Renderer* sdl) {
    sdl_ = sdl;
    int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    frameSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    outputSize_ = frameSize_;
    box_ = Rect(Vec2(), frameSize_);
    // After startWindow() a Renderer without an SDL renderer is already there and is completed in
    // place; after openWindow() alone there is none.
    if (renderer_) renderer_->attach(sdl_);
    else renderer_ = std::make_unique<Renderer>(sdl_, w, h);
}

bool View::takeRenderer(const MadeRenderer& made) {
    if (!made.sdl) {
        Log::error("View: cannot make a renderer for the window: %s", made.error.c_str());
        return false;
    }
    const Size started = frameSize_;
    // For example, a 720x1280 window with a 1440x2560 output doubles the frame; with a design
    // width of 720 under FixedWidth the scale goes from 1 to 2.
    attachRenderer(made.sdl);
    // The output can differ from the window's size (a dense display); the frame follows it.
    if (frameSize_ != started) applyPolicy();
    return true;
}

std::unique_ptr<View> View::createWindow(const std::string& title, int width, int height, bool accelerated) {
    std::unique_ptr<View> view = openWindow(title, width, height);
    if (!view) return nullptr;
    if (!view->takeRenderer(makeRenderer(view->window_, chooseWindowRendering(accelerated)))) return nullptr;
    view->setDesignResolution(view->frameSize_, ResolutionPolicy::FixedWidth);
    return view;
}

std::unique_ptr<View> View::startWindow(const std::string& title, int width, int height, bool accelerated) {
    std::unique_ptr<View> view = openWindow(title, width, height);
    if (!view) return nullptr;
    int w = width, h = height;
    SDL_GetWindowSizeInPixels(view->window_, &w, &h);
    view->frameSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    view->outputSize_ = view->frameSize_;
    view->box_ = Rect(Vec2(), view->frameSize_);
    // Made with a null SDL renderer so that the design resolution can be set, and the game laid
    // out, before the real one arrives.
    view->renderer_ = std::make_unique<Renderer>(nullptr, w, h);
    view->setDesignResolution(view->frameSize_, ResolutionPolicy::FixedWidth);
    // A copy of the pointer is what the lambda captures, so the thread does not read the view's
    // members.
    SDL_Window* window = view->window_;
    if (chooseWindowRendering(accelerated) == WindowRendering::Software) {
        // Quick to make, and the display connection stays on this thread.
        if (!view->takeRenderer(makeRenderer(window, WindowRendering::Software))) return nullptr;
        return view;
    }
    // std::launch::async forces a thread of its own; the default policy could put the work off
    // until get() is called.
    view->pendingRenderer_ = std::async(std::launch::async, [window] {
        MadeRenderer made = makeRenderer(window, WindowRendering::Accelerated);
        // An OpenGL context is current on the thread that made it; this thread lets go of it,
        // and the renderer makes it current on the main thread at its first call there.
        if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window, nullptr);
        // SDL keeps per-thread state (the current context, the last error) that it frees
        // by itself only for threads it made.
        SDL_TLSCleanup();
        return made;
    });
    return view;
}

// get() blocks until the thread is done and leaves the future invalid, so the renderer is taken
// over once. Later calls return at the first line, and after a failure they answer false without
// logging again.
bool View::finishWindow() {
    if (!pendingRenderer_.valid()) return sdl_ != nullptr;
    return takeRenderer(pendingRenderer_.get());
}

Size View::preferredWindowSize() {
    Size size(720, 1280);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return size;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // With 1920x1040 usable, fit is min(2.667, 0.8125) = 0.8125 and the window becomes
        // 585x1040. The casts cut fractions off, so rounding cannot push the size past the usable
        // area.
        const float fit = std::min(static_cast<float>(usable.w) / size.width, static_cast<float>(usable.h) / size.height);
        if (fit < 1.0f) size = Size(static_cast<float>(static_cast<int>(size.width * fit)), static_cast<float>(static_cast<int>(size.height * fit)));
    }
    return size;
}

View::~View() {
    // A renderer still being made uses the window, so it is waited for and taken over here, then
    // destroyed below with the rest.
    finishWindow();
    // Renderer copies of textures die with the renderer; drop them first.
    Texture::releaseAllDeviceTextures();
    releaseKeptFrame();
    renderer_.reset();
    // The renderer goes before the surface or window it draws into.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (window_) SDL_DestroyWindow(window_);
}

void View::setDesignResolution(Size design, ResolutionPolicy policy) {
    // applyPolicy() divides by the design size and by the scale made from it, so a zero or
    // negative size must not get past here.
    if (design.width <= 0 || design.height <= 0) {
        Log::warning("View: bad design resolution %gx%g ignored", design.width, design.height);
        return;
    }
    design_ = design;
    policy_ = policy;
    applyPolicy();
}

// Needs `renderer_`, and runs again whenever the frame, the box or the design changes. A 720x1280
// frame with a 640x960 design gives a scale of 1.125 and a visible height of about 1137.8 under
// FixedWidth, or a scale of 1.333 and a visible width of 540 under FixedHeight.
void View::applyPolicy() {
    if (policy_ == ResolutionPolicy::FixedWidth) {
        scale_ = frameSize_.width / design_.width;
        visibleSize_ = Size(design_.width, frameSize_.height / scale_);
    } else {
        scale_ = frameSize_.height / design_.height;
        visibleSize_ = Size(frameSize_.width / scale_, design_.height);
    }
    visibleOrigin_ = Vec2(0, 0);
    // Design space to output pixels: the frame's scale times the letterbox's, the origin at
    // the box's lower-left corner (the renderer counts y upwards from the output's bottom).
    const float boxScale = frameSize_.width > 0 ? box_.size.width / frameSize_.width : 1.0f;
    renderer_->setOutput(static_cast<int>(outputSize_.width), static_cast<int>(outputSize_.height),
                         box_ == Rect(Vec2(), outputSize_) ? Rect() : box_);
    // Turns the box's top-left y into a distance from the bottom. A box 640 high at y 80 in an
    // output 801 high starts 801 - 80 - 640 = 81 pixels up.
    renderer_->setDesignTransform(scale_ * boxScale,
                                  Vec2(box_.origin.x, outputSize_.height - box_.origin.y - box_.size.height));
}

Rect View::letterboxFor(Size frame, Size output) {
    if (frame.width <= 0 || frame.height <= 0 || output.width <= 0 || output.height <= 0) return Rect();
    // The smaller ratio keeps both sides inside. A 720x1280 frame in a 1920x1080 output gets
    // min(2.667, 0.84375), so the box is 608x1080 (607.5 rounded) at x 656, y 0. Whole-pixel edges
    // let readPixels() cast the box to integers without loss.
    const float fit = std::min(output.width / frame.width, output.height / frame.height);
    const float w = std::round(frame.width * fit), h = std::round(frame.height * fit);
    return Rect(std::floor((output.width - w) * 0.5f), std::floor((output.height - h) * 0.5f), w, h);
}

bool View::fitToOutput(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::warning("View: bad output size %dx%d ignored", width, height);
        return false;
    }
    // An offscreen output cannot grow in place, so a new surface and renderer are made. Both exist
    // before the old ones are dropped, so a failure returns with the view unchanged.
    if (offscreen_ && (width != static_cast<int>(outputSize_.width) || height != static_cast<int>(outputSize_.height))) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!sdl) {
            Log::error("View: cannot make a %dx%d offscreen output: %s", width, height, SDL_GetError());
            if (surface) SDL_FreeSurface(surface);
            return false;
        }
        // Texture copies and the kept frame belong to the old SDL renderer and must go before it
        // is destroyed.
        Texture::releaseAllDeviceTextures();
        releaseKeptFrame();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(offscreen_);
        offscreen_ = surface;
        sdl_ = sdl;
        // This replaces the Renderer object, so a reference taken from renderer() before the call
        // is no longer valid.
        renderer_ = std::make_unique<Renderer>(sdl_, width, height);
    }
    // Compared before `outputSize_` is overwritten below, because the kept texture has the old
    // output's size. An unchanged size keeps the texture.
    if (width != static_cast<int>(outputSize_.width) || height != static_cast<int>(outputSize_.height)) releaseKeptFrame();
    outputSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    box_ = letterboxFor(frameSize_, outputSize_);
    applyPolicy();
    return true;
}

void View::fitToWindow() {
    if (!window_ || !finishWindow()) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return;
    if (w == static_cast<int>(outputSize_.width) && h == static_cast<int>(outputSize_.height)) return;
    fitToOutput(w, h);
}

Vec2 View::outputToFrame(Vec2 outputPixel) const {
    // The width alone gives the scale, as the box keeps the frame's shape to within rounding. With
    // a box 608 wide at x 656 and a frame 720 wide, output x 960 gives 304 * 720 / 608 = 360, the
    // middle of the frame.
    const float boxScale = frameSize_.width > 0 && box_.size.width > 0 ? box_.size.width / frameSize_.width : 1.0f;
    return Vec2((outputPixel.x - box_.origin.x) / boxScale, (outputPixel.y - box_.origin.y) / boxScale);
}

Vec2 View::frameToOutput(Vec2 framePixel) const {
    const float boxScale = frameSize_.width > 0 && box_.size.width > 0 ? box_.size.width / frameSize_.width : 1.0f;
    return Vec2(framePixel.x * boxScale + box_.origin.x, framePixel.y * boxScale + box_.origin.y);
}

Rect View::designToWindow(Rect designBox, Size windowSize) const {
    const bool known = windowSize.width > 0 && windowSize.height > 0 && outputSize_.width > 0 && outputSize_.height > 0;
    // Window units per output pixel: a window 500 units wide over an output of 1000 pixels gives
    // 0.5.
    const float unitsX = known ? windowSize.width / outputSize_.width : 1.0f;
    const float unitsY = known ? windowSize.height / outputSize_.height : 1.0f;
    const auto toWindow = [&](Vec2 design) {
        const Vec2 output = frameToOutput(designToFrame(design));
        return Vec2(output.x * unitsX, output.y * unitsY);
    };
    // Design y grows upwards, window y downwards: the box's top-left is its (min x, max y).
    const Vec2 topLeft = toWindow(Vec2(designBox.minX(), designBox.maxY()));
    const Vec2 bottomRight = toWindow(Vec2(designBox.maxX(), designBox.minY()));
    // The edges are rounded and the size is taken from them, so two boxes that share an edge still
    // meet after rounding.
    const float left = std::round(std::min(topLeft.x, bottomRight.x));
    const float top = std::round(std::min(topLeft.y, bottomRight.y));
    const float right = std::round(std::max(topLeft.x, bottomRight.x));
    const float bottom = std::round(std::max(topLeft.y, bottomRight.y));
    return Rect(left, top, right - left, bottom - top);
}

// Flips y about the frame's height. At scale 1.125 in a frame 1280 high, pixel (360, 1280) is
// design point (320, 0).
Vec2 View::frameToDesign(Vec2 pixel) const {
    return Vec2(pixel.x / scale_, (frameSize_.height - pixel.y) / scale_) + visibleOrigin_;
}

Vec2 View::designToFrame(Vec2 point) const {
    const Vec2 p = point - visibleOrigin_;
    return Vec2(p.x * scale_, frameSize_.height - p.y * scale_);
}

void View::present() {
    if (!finishWindow()) return;
    if (drawingKept_) {
        // The frame stays in the kept texture; what is shown is a copy of it.
        drawingKept_ = false;
        // Drawing has to point at the output again before the copy, or the kept texture would be
        // copied onto itself.
        SDL_SetRenderTarget(sdl_, nullptr);
        // A clip rectangle left set would cut the copy down to a part of the frame.
        SDL_RenderSetClipRect(sdl_, nullptr);
        // The kept pixels must replace the output, alpha included, and not mix with what is there.
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
        // A failed copy leaves this false, so drawInKeptFrame() refuses and the next frame is not
        // built on one that was not shown.
        keptHoldsPresented_ = SDL_RenderCopy(sdl_, kept_, nullptr, nullptr) == 0;
    } else {
        // This frame went straight to the output, so whatever `kept_` holds is now out of date.
        keptHoldsPresented_ = false;
    }
    if (window_) SDL_RenderPresent(sdl_);
    else SDL_RenderFlush(sdl_);
}

bool View::keepsFrameBetweenPresents() {
    if (!finishWindow()) return false;
    if (!keepsFrameForTests_) return false;
    if (!window_) return true;
    // Asks the renderer that was really made, since an accelerated request may have ended in
    // software.
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool View::beginKeptFrame() {
    if (keptRefused_ || !finishWindow() || !SDL_RenderTargetSupported(sdl_)) return false;
    const int w = static_cast<int>(outputSize_.width), h = static_cast<int>(outputSize_.height);
    if (!kept_) {
        SDL_RendererInfo info{};
        const Uint32 format = SDL_GetRendererInfo(sdl_, &info) == 0 && info.num_texture_formats > 0
                                  ? info.texture_formats[0]
                                  : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        kept_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!kept_) {
            Log::warning("View: no texture to keep the frame in: %s", SDL_GetError());
            keptRefused_ = true;  // asked again only after the output changes
            return false;
        }
    }
    // Cleared because the frame about to be drawn overwrites the texture; present() sets it again
    // once the copy succeeds.
    keptHoldsPresented_ = false;
    // On failure `drawingKept_` stays false, so present() treats the frame as drawn straight to
    // the output.
    if (SDL_SetRenderTarget(sdl_, kept_) != 0) return false;
    drawingKept_ = true;
    return true;
}

bool View::drawInKeptFrame() {
    // A true `keptHoldsPresented_` also means `kept_` exists, since releaseKeptFrame() clears both
    // together.
    if (!keptHoldsPresented_ || !finishWindow() || SDL_SetRenderTarget(sdl_, kept_) != 0) return false;
    drawingKept_ = true;
    return true;
}

void View::releaseKeptFrame() {
    // The target is reset first, so that the renderer is not left pointing at a destroyed texture.
    if (drawingKept_ && sdl_) SDL_SetRenderTarget(sdl_, nullptr);
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    drawingKept_ = false;
    keptHoldsPresented_ = false;
    // A new output or renderer may accept what the last one refused, so beginKeptFrame() may try
    // again.
    keptRefused_ = false;
}

SDL_Surface* View::readPixels() {
    if (!finishWindow()) return nullptr;
    // The frame is what the letterbox shows, read at its output size and brought back to the
    // frame's own size, so a capture looks the same whatever the window's size.
    const SDL_Rect box{static_cast<int>(box_.origin.x), static_cast<int>(box_.origin.y),
                       static_cast<int>(box_.size.width), static_cast<int>(box_.size.height)};
    // Queued drawing has to be carried out before the pixels are read.
    SDL_RenderFlush(sdl_);
    SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!read) return nullptr;
    if (SDL_RenderReadPixels(sdl_, &box, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
        Log::error("View: cannot read the frame: %s", SDL_GetError());
        SDL_FreeSurface(read);
        return nullptr;
    }
    const int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
    if (box.w == w && box.h == h) return read;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        // Without this the scaled copy would blend translucent pixels into the empty target
        // instead of carrying their alpha over.
        SDL_SetSurfaceBlendMode(read, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(read, nullptr, out, nullptr) != 0) {
            Log::error("View: cannot scale the frame read back: %s", SDL_GetError());
            SDL_FreeSurface(out);
            out = nullptr;
        }
    }
    // Freed whether or not the scaling worked; `out` is null by now if it failed.
    SDL_FreeSurface(read);
    return out;
}

}  // namespace engine
