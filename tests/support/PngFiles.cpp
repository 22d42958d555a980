/*
 * Moves pixels between image files and SDL surfaces for the tests. The solid-colour writer saves
 * through savePng, and a surface made here is freed here, except the one loadRgba returns.
 */
#include "PngFiles.h"

#include <SDL.h>
#include <SDL_image.h>

namespace vntest {

bool savePng(SDL_Surface* surface, const std::string& path) {
    // A null surface counts as not written; IMG_SavePNG itself returns 0 on success.
    return surface && IMG_SavePNG(surface, path.c_str()) == 0;
}

SDL_Surface* loadRgba(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

bool writeSolidPng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    const bool saved = savePng(surface, path);
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace vntest
