/*
 * Turns image files, encoded bytes and ready-made surfaces into ARGB8888 pixels, and uploads them
 * to a renderer when a draw first asks for them. The factories convert the surface before they
 * call the private constructor, which records the size and scans the alpha. deviceTexture() then
 * uploads the pixels and frees them if a source can make them again. Textures holding a renderer
 * copy are listed in one set shared by the process, so that releaseAllDeviceTextures() can drop
 * the copies before their renderer goes.
 */
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {
// Holds plain pointers that own nothing. The destructor goes through releaseDevice(), which erases
// the entry, so a destroyed texture does not stay listed.
std::unordered_set<Texture*>& liveDeviceTextures() {
    static std::unordered_set<Texture*> live;
    return live;
}
}  // namespace

// Needs a non-null surface in ARGB8888, because the scan below reads each pixel as one 32-bit
// value. The size is copied out, as the surface may be freed long before the texture is.
Texture::Texture(std::string key, SDL_Surface* surface, PixelSource source)
    : key_(std::move(key)), surface_(surface), source_(std::move(source)) {
    width_ = surface_->w;
    height_ = surface_->h;
    // Fully opaque pictures (backgrounds, photos) can be copied instead of blended, which is
    // several times faster for the software renderer.
    opaque_ = true;
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_ && opaque_; ++y) {
        // The pitch is in bytes and may exceed width * 4, so the row is found by byte offset
        // before the cast.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        for (int x = 0; x < width_; ++x)
            if ((row[x] & 0xff000000u) != 0xff000000u) {
                // One pixel with alpha 0xfe is enough. The break leaves this row and the outer
                // loop's condition ends the scan.
                opaque_ = false;
                break;
            }
    }
    SDL_UnlockSurface(surface_);
}

Texture::~Texture() {
    releaseDevice();
    SDL_FreeSurface(surface_);
}

namespace {
// `surface` in ARGB8888 with blending on (the one given, or a converted copy); the given one
// is freed either way. nullptr when the conversion fails.
SDL_Surface* toArgb(const std::string& key, SDL_Surface* surface) {
    SDL_Surface* converted = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::error("Texture: cannot convert %s: %s", key.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
    return converted;
}

SDL_Surface* decodeFile(const std::string& name, const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) Log::error("Texture: cannot decode %s: %s", path.c_str(), IMG_GetError());
    return surface ? toArgb(name, surface) : nullptr;
}
}  // namespace

std::shared_ptr<Texture> Texture::fromSurface(const std::string& key, SDL_Surface* surface, PixelSource source) {
    if (!surface) return nullptr;
    SDL_Surface* converted = toArgb(key, surface);
    if (!converted) return nullptr;
    return std::shared_ptr<Texture>(new Texture(key, converted, std::move(source)));
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& name) {
    const std::string path = FileSystem::fullPathFor(name);
    if (path.empty()) {
        Log::warning("Texture: image not found: %s", name.c_str());
        return nullptr;
    }
    SDL_Surface* surface = decodeFile(name, path);
    if (!surface) return nullptr;
    // The path found now is captured by value, so decoding again does not repeat the lookup.
    return std::shared_ptr<Texture>(new Texture(name, surface, [name, path] { return decodeFile(name, path); }));
}

std::shared_ptr<Texture> Texture::fromBytes(const std::string& key, const void* data, size_t size) {
    // SDL reads the caller's memory in place, so `data` must stay valid until this returns. The 1
    // below makes IMG_Load_RW close `rw`, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        Log::error("Texture: cannot decode image bytes %s: %s", key.c_str(), IMG_GetError());
        return nullptr;
    }
    // Without a source the pixels stay in memory after upload, since the encoded bytes are not
    // kept.
    return fromSurface(key, surface);
}

SDL_Texture* Texture::deviceTexture(Renderer& renderer) {
    if (device_ && deviceGeneration_ == renderer.generation()) return device_;
    releaseDevice();
    if (!surface_ && source_) surface_ = source_();
    if (!surface_) return nullptr;
    device_ = SDL_CreateTextureFromSurface(renderer.sdl(), surface_);
    // The pixels are still held after a failed upload, so the next call can try again.
    if (!device_) {
        Log::error("Texture: cannot upload %s: %s", key_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(device_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    deviceGeneration_ = renderer.generation();
    liveDeviceTextures().insert(this);
    // The renderer holds the picture now; it can be made again for another one.
    if (source_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return device_;
}

void Texture::letGoOfPixels() {
    if (!source_ || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Texture::releaseDevice() {
    if (!device_) return;
    SDL_DestroyTexture(device_);
    device_ = nullptr;
    liveDeviceTextures().erase(this);
}

void Texture::releaseAllDeviceTextures() {
    // Iterates over a copy, because releaseDevice() erases from the live set and would invalidate
    // the loop's iterator.
    const auto live = liveDeviceTextures();
    for (Texture* t : live) t->releaseDevice();
}

}  // namespace engine
