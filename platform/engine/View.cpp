/*
 * Sets up an SDL renderer over a window or an in-memory surface and maps between frame pixels and
 * design points. Both factories end the same way: frame size, then the Renderer, then
 * setDesignResolution, which needs the other two. applyPolicy derives the scale and visible size
 * from the frame and design sizes, and the coordinate conversions read that scale. A drawn frame
 * is finished with present or copied out with readPixels.
 */
#include "engine/View.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

std::unique_ptr<View> View::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::print("View: bad offscreen size %dx%d", width, height);
        return nullptr;
    }
    std::unique_ptr<View> view(new View());
    view->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!view->offscreen_) {
        Log::print("View: cannot make an offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    // This renderer draws straight into offscreen_, so the surface must outlive it.
    view->sdl_ = SDL_CreateSoftwareRenderer(view->offscreen_);
    if (!view->sdl_) {
        Log::print("View: cannot make the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    view->frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    view->renderer_ = std::make_unique<Renderer>(view->sdl_, width, height);
    view->setDesignResolution(Size(static_cast<float>(width), static_cast<float>(height)), ResolutionPolicy::FixedWidth);
    return view;
}

std::unique_ptr<View> View::createWindow(const std::string& title, int width, int height, bool accelerated) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::print("View: no display for a window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<View> view(new View());
    view->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_SHOWN);
    if (!view->window_) {
        Log::print("View: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    if (accelerated) view->sdl_ = SDL_CreateRenderer(view->window_, -1, SDL_RENDERER_ACCELERATED);
    // Reached both when software was asked for and when the accelerated renderer could not be
    // made.
    if (!view->sdl_) view->sdl_ = SDL_CreateRenderer(view->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!view->sdl_) {
        Log::print("View: cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    int w = width, h = height;
    // The scale is worked out from the renderer's real output size; if the query fails, w and h
    // keep the requested one.
    SDL_GetRendererOutputSize(view->sdl_, &w, &h);
    view->frameSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    view->renderer_ = std::make_unique<Renderer>(view->sdl_, w, h);
    view->setDesignResolution(Size(static_cast<float>(w), static_cast<float>(h)), ResolutionPolicy::FixedWidth);
    return view;
}

Size View::preferredWindowSize() {
    Size size(720, 1280);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return size;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // A usable area of 1920x1040 gives min(2.67, 0.8125), so the size becomes 585x1040. A fit
        // of 1 or more leaves 720x1280: the size is reduced, never enlarged.
        const float fit = std::min(static_cast<float>(usable.w) / size.width, static_cast<float>(usable.h) / size.height);
        if (fit < 1.0f) size = Size(static_cast<float>(static_cast<int>(size.width * fit)), static_cast<float>(static_cast<int>(size.height * fit)));
    }
    return size;
}

View::~View() {
    // Renderer copies of textures die with the renderer; drop them first.
    Texture::releaseAllDeviceTextures();
    // The Renderer goes before the SDL renderer it was built on, and that before the surface or
    // window it draws to. The null checks cover a factory that gave up halfway.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (window_) SDL_DestroyWindow(window_);
}

void View::setDesignResolution(Size design, ResolutionPolicy policy) {
    // A zero size would make applyPolicy divide by zero; the previous resolution stays in force.
    if (design.width <= 0 || design.height <= 0) {
        Log::print("View: bad design resolution %gx%g ignored", design.width, design.height);
        return;
    }
    design_ = design;
    policy_ = policy;
    applyPolicy();
}

void View::applyPolicy() {
    // With a 1080x2400 frame and a 720x1280 design, FixedWidth gives scale 1.5 and a visible area
    // of 720x1600; the other branch gives 1.875 and 576x1280.
    if (policy_ == ResolutionPolicy::FixedWidth) {
        scale_ = frameSize_.width / design_.width;
        visibleSize_ = Size(design_.width, frameSize_.height / scale_);
    } else {
        scale_ = frameSize_.height / design_.height;
        visibleSize_ = Size(frameSize_.width / scale_, design_.height);
    }
    visibleOrigin_ = Vec2(0, 0);
    renderer_->setDesignTransform(scale_, Vec2(0, 0));
}

Vec2 View::frameToDesign(Vec2 pixel) const {
    // Frame y runs down from the top and design y up from the bottom, hence the flip: at scale 1.5
    // in a 2400-high frame, pixel y 0 is design y 1600.
    return Vec2(pixel.x / scale_, (frameSize_.height - pixel.y) / scale_) + visibleOrigin_;
}

Vec2 View::designToFrame(Vec2 point) const {
    const Vec2 p = point - visibleOrigin_;
    return Vec2(p.x * scale_, frameSize_.height - p.y * scale_);
}

void View::present() {
    // An offscreen view has no screen to show on; flushing makes queued drawing reach its surface.
    if (window_) SDL_RenderPresent(sdl_);
    else SDL_RenderFlush(sdl_);
}

// The caller owns the returned surface and must free it; nullptr means failure. For a window, read
// before present, since SDL does not promise to keep the back buffer afterwards.
SDL_Surface* View::readPixels() {
    const int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
    SDL_RenderFlush(sdl_);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        Log::print("View: cannot read the frame: %s", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

}  // namespace engine
