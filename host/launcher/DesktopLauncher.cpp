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

#include "App/GameApplication.h"
#include "DesktopEvents.h"
#include "SingleInstanceLock.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/LargeBlocks.h"
#include "engine/Log.h"
#include "engine/ProcessAge.h"
#include "engine/ScreenCapture.h"
#include "engine/View.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/TextInput.h"

namespace {

// The defaults mean "not given": a width or height of 0 opens no window before the launch, and a
// negative quitAfter runs without a time limit.
struct Options {
    std::string resources;
    int width = 0;
    int height = 0;
    double quitAfter = -1.0;
    std::string screenshot;
};

// Fills the options in rising priority: VN_RESOURCES first, then the command line, where a later
// option replaces an earlier one. The built-in folder is used only if the path is still empty at
// the end.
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
            // A known option also ends here when its value is missing or when --size does not scan
            // as two numbers, as with "--size 720".
            std::fprintf(stderr, "velvetnote-desktop: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    if (options.resources.empty()) options.resources = VN_DEFAULT_RESOURCE_DIR;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::giveLargeBlocksBackWhenFreed();
    Options options;
    // Nothing has been started yet, so this exit needs no SDL_Quit.
    if (!parse(argc, argv, options)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "velvetnote-desktop: no display to open a window on (%s)\n", SDL_GetError());
        return 2;
    }
    engine::FileSystem::setResourceRoot(options.resources);
    // One game per saved game: a second one says so and stops before it opens anything.
    const std::string& savedGame = engine::FileSystem::writableDir();
    // Exit code 1 is kept for a game that is already running; the setup failures in this function
    // return 2.
    if (host::SingleInstanceLock::process().acquire(savedGame) == host::SingleInstanceLock::Outcome::HeldElsewhere) {
        host::SingleInstanceLock::reportAlreadyRunning(savedGame, true);
        SDL_Quit();
        return 1;
    }

    engine::Director& director = engine::Director::instance();
    // Without both sizes no view is set here, and the check after launch() expects the director to
    // have one by then.
    if (options.width > 0 && options.height > 0) {
        // The renderer is made while the game launches; finishWindow() below waits for it, before
        // the first events are read.
        auto view = engine::View::startWindow(GameApplication::kWindowTitle, options.width, options.height);
        if (!view) return 2;
        director.setView(std::move(view));
    }
    GameApplication application;
    // The order matters: view() is tested for null before isWindow() is called on it.
    if (!application.launch() || !director.view() || !director.view()->isWindow()) {
        std::fprintf(stderr, "velvetnote-desktop: the window could not be opened\n");
        return 2;
    }
    director.view()->finishWindow();

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto previous = started;
    bool running = true, mouseDown = false, background = false;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Text input sees each event first, and what it takes is skipped below, so a typed key
            // does not also reach the key router.
            if (engine::TextInput::handleEvent(event)) continue;  // typed text for the focused field
            switch (event.type) {
                case SDL_QUIT: running = false; break;
                case SDL_KEYDOWN: engine::KeyRouter::routeKeyDown(event.key); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        // mouseDown makes the left button act as one finger with id 0: motion
                        // counts only while it is held.
                        mouseDown = true;
                        const auto p = host::toDesign(event.button.x, event.button.y);
                        director.touchBegan(0, p);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown)
                        director.touchMoved(0, host::toDesign(event.motion.x, event.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    // A release without a press seen before it is ignored, so each touchEnded
                    // follows a touchBegan.
                    if (event.button.button == SDL_BUTTON_LEFT && mouseDown) {
                        mouseDown = false;
                        director.touchEnded(0, host::toDesign(event.button.x, event.button.y));
                    }
                    break;
                case SDL_WINDOWEVENT:
                    // The view is fitted to the new size before the redraw is requested; an
                    // exposed window has kept its size and needs only the redraw.
                    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) director.view()->fitToWindow();
                    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)
                        director.requestRedraw();
                    // The flag pairs the two calls: a repeated minimize is ignored, and so is the
                    // "shown" event of a window that was never minimized.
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
        const auto now = Clock::now();
        // The step covers the whole previous pass, including its sleep, so game time follows the
        // real clock.
        const float dt = std::chrono::duration<float>(now - previous).count();
        previous = now;
        director.step(dt);
        if (director.frameCount() == 1)
            std::fprintf(stderr, "velvetnote-desktop: first frame shown %ld ms after the process started\n",
                         engine::msSinceProcessStart());
        const double elapsed = std::chrono::duration<double>(now - started).count();
        // This is tested after the step, so even "--quit-after 0" runs one pass of the loop before
        // it stops.
        if (options.quitAfter >= 0 && elapsed >= options.quitAfter) {
            // The capture has to come before director.end(), which releases the window.
            if (!options.screenshot.empty()) engine::ScreenCapture::saveNow(options.screenshot);
            running = false;
        }
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        // The sleep is what the frame's work left of the interval: at 1/60 s with 5 ms spent,
        // 11.67 ms remain and the cast cuts them to 11. A frame that overran does not sleep, and
        // no negative number reaches the unsigned cast.
        const double wait = director.animationInterval() - spent;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    director.end();  // releases the scene and the window before SDL goes
    SDL_Quit();
    return 0;
}
