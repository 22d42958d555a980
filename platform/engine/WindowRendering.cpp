#include "engine/WindowRendering.h"

#include <SDL.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {
// Whether the X server offers OpenGL drawn by a graphics processor: the direct-rendering
// extensions of the open drivers, or the proprietary driver's own. Asked over a connection
// of its own through the X library SDL has loaded already, so the engine links no X library.
// Unknown (no library, no server) counts as yes: the accelerated renderer is the default.
bool x11HasDirectRendering() {
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return true;
    using OpenDisplay = void* (*)(const char*);
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    using CloseDisplay = int (*)(void*);
    const auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(x11, "XOpenDisplay"));
    const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    const auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(x11, "XCloseDisplay"));
    bool direct = true;
    if (open && query && close) {
        if (void* display = open(nullptr)) {
            int opcode = 0, event = 0, error = 0;
            direct = false;
            for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
                direct = direct || query(display, extension, &opcode, &event, &error) != 0;
            close(display);
        }
    }
    SDL_UnloadObject(x11);
    return direct;
}
}  // namespace

WindowRendering chooseWindowRendering(bool accelerated) {
    if (!accelerated) return WindowRendering::Software;
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (named && *named) return WindowRendering::Accelerated;  // SDL picks the one named
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0 || x11HasDirectRendering()) return WindowRendering::Accelerated;
    Log::print("View: the display has no direct rendering; windows draw with SDL's software renderer");
    return WindowRendering::Software;
}

}  // namespace engine
