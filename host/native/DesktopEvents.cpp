#include "DesktopEvents.h"

#include <SDL.h>

#include "HostOverlay.h"
#include "engine/Director.h"
#include "engine/View.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/TextInput.h"

namespace host {

namespace {

// Mouse positions come in window units, which differ from output pixels on dense displays;
// the frame sits in the output's letterbox once the window was resized.
engine::Vec2 toFramePixel(int x, int y) {
    engine::View* view = engine::Director::instance().view();
    engine::Vec2 pixel(static_cast<float>(x), static_cast<float>(y));
    if (!view || !view->window()) return pixel;
    int width = 0, height = 0;
    SDL_GetWindowSize(view->window(), &width, &height);
    if (width <= 0 || height <= 0) return pixel;
    const engine::Size output = view->outputSize();
    return view->outputToFrame(engine::Vec2(pixel.x * output.width / static_cast<float>(width),
                                            pixel.y * output.height / static_cast<float>(height)));
}

}  // namespace

engine::Vec2 toDesign(int x, int y) {
    engine::View* view = engine::Director::instance().view();
    const engine::Vec2 pixel = toFramePixel(x, y);
    return view ? view->frameToDesign(pixel) : pixel;
}

int DesktopEvents::pump() {
    // Events come through the display connection, which is the renderer's thread's until the
    // window's renderer is made (View::startWindow).
    if (engine::View* view = engine::Director::instance().view()) view->finishWindow();
    int flags = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (engine::TextInput::handleEvent(event)) continue;  // typed text for the focused field
        switch (event.type) {
            case SDL_QUIT:
                flags |= kQuit;
                break;
            case SDL_WINDOWEVENT:
                // A resized window letterboxes the frame anew; a window whose picture was lost
                // or resized is drawn again.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    if (engine::View* view = engine::Director::instance().view()) view->fitToWindow();
                    // A field being typed into moved with the letterbox.
                    engine::TextInput::placeCandidates();
                }
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    engine::Director::instance().requestRedraw();
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) engine::Director::instance().pointerLeft();
                // A window may report itself hidden while it first maps; visibility counts
                // from the first time it was shown. Of several changes the last one holds.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    if (shownOnce_) flags = (flags & ~kShown) | kHidden;
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                           event.window.event == SDL_WINDOWEVENT_SHOWN) {
                    if (shownOnce_) flags = (flags & ~kHidden) | kShown;
                    shownOnce_ = true;
                }
                break;
            case SDL_KEYDOWN:
                // Keys the focused text field did not take: the scene's key handlers.
                if (!HostOverlay::instance().isActive()) engine::KeyRouter::routeKeyDown(event.key);
                break;
            case SDL_MOUSEWHEEL:
                wheel(event.wheel);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) press(event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK)
                    drag(event.motion.x, event.motion.y);
                else if (!HostOverlay::instance().isActive())
                    engine::Director::instance().pointerMoved(toDesign(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) release(event.button.x, event.button.y);
                break;
            default:
                break;
        }
    }
    return flags;
}

std::vector<int> DesktopEvents::takeOverlayClicks() {
    std::vector<int> clicks;
    clicks.swap(overlayClicks_);
    return clicks;
}

void DesktopEvents::click(int x, int y) {
    press(x, y);
    release(x, y);
}

void DesktopEvents::wheel(const SDL_MouseWheelEvent& event) {
    if (HostOverlay::instance().isActive()) return;
    const int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    if (notches != 0) engine::Director::instance().mouseWheel(toDesign(event.mouseX, event.mouseY), notches);
}

void DesktopEvents::press(int x, int y) {
    if (HostOverlay::instance().isActive()) return;
    touching_ = true;
    engine::Director::instance().touchBegan(0, toDesign(x, y));
}

void DesktopEvents::drag(int x, int y) {
    if (!touching_) return;
    if (HostOverlay::instance().isActive()) {
        // The host's picture came up under the finger: the game's touch ends there.
        touching_ = false;
        engine::Director::instance().touchCancelled(0, toDesign(x, y));
        return;
    }
    engine::Director::instance().touchMoved(0, toDesign(x, y));
}

void DesktopEvents::release(int x, int y) {
    if (HostOverlay::instance().isActive()) {
        if (touching_) engine::Director::instance().touchCancelled(0, toDesign(x, y));
        touching_ = false;
        const engine::Vec2 pixel = toFramePixel(x, y);
        overlayClicks_.push_back(static_cast<int>(pixel.x));
        overlayClicks_.push_back(static_cast<int>(pixel.y));
        return;
    }
    if (!touching_) return;
    touching_ = false;
    engine::Director::instance().touchEnded(0, toDesign(x, y));
}

}  // namespace host
