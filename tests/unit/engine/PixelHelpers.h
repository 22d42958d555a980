#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "PngFiles.h"
#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/View.h"

// Small image helpers for rendering tests: make PNG fixtures, read drawn pixels.
namespace pixels {

inline SDL_Surface* makeSurface(int w, int h, SDL_Color fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    return s;
}

inline void fill(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// Writes `s` as a PNG fixture and frees it; a failed write fails the test.
inline void savePng(SDL_Surface* s, const std::string& path) {
    EXPECT_TRUE(vntest::savePng(s, path)) << "could not write " << path << ": " << SDL_GetError();
    SDL_FreeSurface(s);
}

struct Rgb {
    int r, g, b;
};

// The pixel of `frame` under design-space point `p` of the director's view.
inline Rgb at(SDL_Surface* frame, engine::Vec2 p) {
    const engine::Vec2 px = engine::Director::instance().view()->designToFrame(p);
    const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    if (x < 0 || y < 0 || x >= frame->w || y >= frame->h) return {-1, -1, -1};
    const Uint32 v = static_cast<const Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(v, frame->format, &r, &g, &b);
    return {r, g, b};
}

inline bool near(Rgb c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Draws the current scene and returns its pixels (free with SDL_FreeSurface).
inline SDL_Surface* drawAndRead() {
    engine::Director::instance().drawFrame();
    return engine::Director::instance().view()->readPixels();
}

}  // namespace pixels
