// Sprite sheets are property lists read at start-up; a damaged one must be refused with a
// log line or give frames that lie inside their texture, never a crash.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"

namespace {
engine::TexturePtr makeTexture() {
    engine::Log::setEchoToStderr(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    return engine::Texture::fromSurface("fuzz-sheet.png", surface);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::TexturePtr texture = makeTexture();
    if (!texture) std::abort();
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    cache.clear();
    (void)cache.addSpriteFramesFromText(std::string(reinterpret_cast<const char*>(data), size), texture, "fuzz.plist");
    cache.clear();
    return 0;
}
