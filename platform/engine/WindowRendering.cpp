/*
 * Decides in order of precedence: a plain software request wins, then a driver named in SDL's
 * hint, and only after that is the X server asked, so other video drivers never open that probing
 * connection.
 */
#include "engine/WindowRendering.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/X11Display.h"

namespace engine {

WindowRendering chooseWindowRendering(bool accelerated) {
    if (!accelerated) return WindowRendering::Software;
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (named && *named) return WindowRendering::Accelerated;  // SDL picks the one named
    if (!x11::isSdlVideoDriver() || x11::hasDirectRendering()) return WindowRendering::Accelerated;
    Log::print("View: the display has no direct rendering; windows draw with SDL's software renderer");
    return WindowRendering::Software;
}

}  // namespace engine
