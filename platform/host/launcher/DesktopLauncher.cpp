// The desktop launcher: opens the game's window, runs GameApplication's launch and drives
// frames at the director's frame interval, the mouse acting as the finger. Options:
//   --resources DIR     asset folder (default: the repository's Resources/, or $VN_RESOURCES)
//   --size WxH          window size in pixels (default: 720x1280 scaled to fit the display)
//   --quit-after SEC    quit after SEC seconds of frames
//   --screenshot FILE   with --quit-after: capture the last frame to FILE first
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GameApplication.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/ScreenCapture.h"
#include "engine/View.h"

namespace {

// The defaults mean "not given": a zero size leaves making the window to the launch, a negative
// quitAfter runs until the window is closed, and an empty screenshot path captures nothing.
struct Options {
    std::string resources;
    int width = 0;
    int height = 0;
    double quitAfter = -1.0;
    std::string screenshot;
};

// Fills the options from the weakest source to the strongest: VN_RESOURCES is read first, a
// --resources argument overwrites it, and the built-in folder is used only if both left the path
// empty. It stops at the first argument it cannot use. A known option without its value, or a
// --size that does not yield two numbers (such as 720 alone), also falls through to that last
// branch, and main then exits with code 2.
bool parse(int argc, char** argv, Options& options) {
    if (const char* env = std::getenv("VN_RESOURCES"); env && *env) options.resources = env;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--resources" && hasValue) options.resources = argv[++i];
        else if (arg == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) == 2) continue;
        else if (arg == "--quit-after" && hasValue) options.quitAfter = std::atof(argv[++i]);
        else if (arg == "--screenshot" && hasValue) options.screenshot = argv[++i];
        else {
            std::fprintf(stderr, "velvetnote-desktop: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    if (options.resources.empty()) options.resources = VN_DEFAULT_RESOURCE_DIR;
    return true;
}

// A window position in pixels of the drawn frame (they differ on high-density displays).
engine::Vec2 framePixel(SDL_Window* window, int x, int y) {
    // One rather than zero, so the divisions below stay defined if SDL does not fill the values
    // in.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const engine::Size frame = engine::Director::instance().frameSize();
    // With a 360-wide window and a 720-wide frame, x = 100 becomes 100 * 720 / 360 = 200. Each
    // axis is scaled on its own.
    return engine::Vec2(static_cast<float>(x) * frame.width / static_cast<float>(ww),
                        static_cast<float>(y) * frame.height / static_cast<float>(wh));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "velvetnote-desktop: no display to open a window on (%s)\n", SDL_GetError());
        return 2;
    }
    engine::FileSystem::setResourceRoot(options.resources);

    engine::Director& director = engine::Director::instance();
    // Both sides must be positive for a window to be made here. Otherwise the launch has to leave
    // a window in the director, which the check after it confirms.
    if (options.width > 0 && options.height > 0) {
        auto view = engine::View::createWindow(GameApplication::kWindowTitle, options.width, options.height);
        if (!view) return 2;
        // The director owns the view from here on, so the rest of main reaches it through
        // director.view().
        director.setView(std::move(view));
    }
    GameApplication application;
    // The launch runs first and the view is tested after it, because the launch may be what
    // creates the window. A view that is not a window is refused too, since the loop needs an SDL
    // window for mouse positions.
    if (!application.launch() || !director.view() || !director.view()->isWindow()) {
        std::fprintf(stderr, "velvetnote-desktop: the window could not be opened\n");
        return 2;
    }
    SDL_Window* window = director.view()->window();

    using Clock = std::chrono::steady_clock;
    // A steady clock keeps frame times and --quit-after unaffected when the system time is
    // changed.
    const auto started = Clock::now();
    auto previous = started;
    bool running = true, mouseDown = false, background = false;
    while (running) {
        SDL_Event event;
        // The queue is emptied before the step, so input that arrived since the last frame is
        // already in effect when this frame runs.
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT: running = false; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        mouseDown = true;
                        const auto p = director.view()->frameToDesign(framePixel(window, event.button.x, event.button.y));
                        director.touchBegan(0, p);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // Motion counts only while the left button is held, as a finger has no hover.
                    if (mouseDown)
                        director.touchMoved(0, director.view()->frameToDesign(framePixel(window, event.motion.x, event.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    // A release without a press seen here is dropped, so the director gets no end
                    // for a touch that never began.
                    if (event.button.button == SDL_BUTTON_LEFT && mouseDown) {
                        mouseDown = false;
                        director.touchEnded(0, director.view()->frameToDesign(framePixel(window, event.button.x, event.button.y)));
                    }
                    break;
                case SDL_WINDOWEVENT:
                    // The background flag makes the two calls alternate: a second minimize is
                    // ignored, and the shown event of a newly opened window does not count as a
                    // return to the foreground.
                    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !background) {
                        background = true;
                        application.enterBackground();
                    } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) &&
                               background) {
                        background = false;
                        application.enterForeground();
                    }
                    break;
                default: break;
            }
        }
        // The time runs from one frame's start to the next, so it includes the previous frame's
        // work and its sleep.
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - previous).count();
        previous = now;
        director.step(dt);
        const double elapsed = std::chrono::duration<double>(now - started).count();
        // Tested after the step, so at least one frame runs even with --quit-after 0, and the
        // screenshot has a finished frame to capture.
        if (options.quitAfter >= 0 && elapsed >= options.quitAfter) {
            if (!options.screenshot.empty()) engine::ScreenCapture::saveNow(options.screenshot);
            running = false;
        }
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        // Sleeps for what is left of the frame interval. At 1/60 s with 5 ms spent, about 11.67 ms
        // remain and the cast shortens that to 11; a frame that overran does not sleep.
        const double wait = director.animationInterval() - spent;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    director.resetForTests();  // releases the scene and the window before SDL goes
    SDL_Quit();
    return 0;
}
