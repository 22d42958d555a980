#pragma once
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace vntest {

/// Writes `surface` to `path` as a PNG; whether it was written (SDL_GetError says why not).
[[nodiscard]] bool savePng(SDL_Surface* surface, const std::string& path);

/// Reads an image file as RGBA32 pixels, owned by the caller (SDL_FreeSurface); nullptr
/// when it cannot be read.
SDL_Surface* loadRgba(const std::string& path);

/// Writes a PNG of `width` x `height` opaque pixels of one colour to `path`; whether it was
/// written.
[[nodiscard]] bool writeSolidPng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b);

}  // namespace vntest
