#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

/// An image: its decoded pixels (32-bit ARGB) until it is first drawn, then the copy on the
/// renderer. Textures can be made before any view exists; the renderer copy is made on first
/// draw and remade when the renderer changes. A texture that can make its pixels again (an
/// image file decodes again, a label draws its line again) frees them once uploaded, so a
/// picture is not held twice; nothing reads them back (hit tests use geometry). Shared by
/// sprites through shared_ptr. Main thread only.
class Texture {
public:
    /// Decodes an image file (an asset name or absolute path; PNG or JPEG). Returns nullptr
    /// and logs one line naming the file when it cannot be found or decoded.
    static std::shared_ptr<Texture> fromFile(const std::string& name);
    /// Decodes image bytes; `key` names it in log lines and in lookups. nullptr on failure.
    static std::shared_ptr<Texture> fromBytes(const std::string& key, const void* data, size_t size);
    /// Makes the pixels again, for a new renderer after they were freed; nullptr on failure.
    using PixelSource = std::function<SDL_Surface*()>;
    /// Takes ownership of `surface` (any format; converted to ARGB8888). With `source`, the
    /// pixels are freed after upload and made again from it when needed. nullptr on failure.
    static std::shared_ptr<Texture> fromSurface(const std::string& key, SDL_Surface* surface,
                                                PixelSource source = nullptr);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Width and height in pixels (one pixel is one design point at scale 1).
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

    /// Whether every pixel is fully opaque (such textures are copied, not blended).
    bool isOpaque() const { return opaque_; }

    /// The name the texture was made from (asset name, or the key of bytes).
    const std::string& key() const { return key_; }

    /// The decoded pixels (ARGB8888), owned by the texture; nullptr once a texture that can
    /// make them again was uploaded.
    SDL_Surface* surface() const { return surface_; }
    /// Whether the decoded pixels are held beside the renderer copy.
    bool holdsPixels() const { return surface_ != nullptr; }
    /// Frees the decoded pixels of a texture that can make them again (they are made on its
    /// next upload), for a picture not drawn soon; keeps them otherwise.
    void letGoOfPixels();

    /// The renderer's copy, made or remade as needed; nullptr when the renderer refuses.
    SDL_Texture* deviceTexture(Renderer& renderer);

    /// Destroys every renderer copy (a view calls this before its renderer goes).
    static void releaseAllDeviceTextures();

private:
    Texture(std::string key, SDL_Surface* surface, PixelSource source);
    void releaseDevice();

    std::string key_;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    PixelSource source_;
    SDL_Texture* device_ = nullptr;
    uint64_t deviceGeneration_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
