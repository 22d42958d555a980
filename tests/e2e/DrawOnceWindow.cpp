// The yardstick the game's start-up and idle cost are measured against: a bare SDL window of
// the game's size that draws one frame and then only waits for events, as a program that
// draws only when something changed does.
//   vn_draw_once_window [--size WxH] [--frames N | --seconds S]
// --frames 1 quits right after the first frame is shown (start-up); --seconds S idles for S
// seconds first (idle cost).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/ProcessAge.h"

int main(int argc, char** argv) {
    int width = 360, height = 640, frames = -1;
    double seconds = 0.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "vn_draw_once_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("draw once", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "vn_draw_once_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 90, 30, 70, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "vn_draw_once_window: first frame shown %ld ms after the process started\n",
                 engine::msSinceProcessStart());
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    bool running = frames != 1;
    while (running && SDL_GetTicks64() < until) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 100) && event.type == SDL_QUIT) running = false;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
