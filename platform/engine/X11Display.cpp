/*
 * Looks the X library's functions up by name at run time and passes displays as plain void
 * pointers, so no X headers are needed. The probe opens and closes a connection of its own, while
 * the lost-connection handler is installed for the whole process.
 */
#include "engine/X11Display.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace x11 {
namespace {
constexpr const char* kLibrary = "libX11.so.6";

int onDisplayLost(void* /*display*/) {
    Log::error("View: the connection to the display was lost; the game ends");
    // _exit() flushes no streams, so text still buffered, such as the line just logged, has to be
    // pushed out first.
    std::fflush(nullptr);
    _exit(1);
}
}  // namespace

bool isSdlVideoDriver() {
    const char* video = SDL_GetCurrentVideoDriver();
    return video && std::strcmp(video, "x11") == 0;
}

bool hasDirectRendering() {
    void* x11 = SDL_LoadObject(kLibrary);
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
            // Only a server that accepted the connection can turn the answer to no; each path that
            // skips this block leaves it true.
            direct = false;
            for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
                direct = direct || query(display, extension, &opcode, &event, &error) != 0;
            close(display);
        }
    }
    SDL_UnloadObject(x11);
    return direct;
}

void endProcessWhenDisplayIsLost() {
    // Kept loaded: the handler is the library's from now on.
    void* x11 = SDL_LoadObject(kLibrary);
    if (!x11) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (const auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(x11, "XSetIOErrorHandler"))) set(&onDisplayLost);
}

}  // namespace x11
}  // namespace engine
