#pragma once
#include <string>
#include <unordered_map>

#include "engine/Texture.h"

namespace engine {

/// Textures by asset name, decoded once and shared by every sprite that shows them.
/// Main thread only.
class TextureCache {
public:
    /// The process's cache.
    static TextureCache& shared();

    /// The texture of image file `name` (asset name or absolute path), decoding it on first
    /// use. nullptr (with one log line naming the file) when it cannot be read.
    TexturePtr texture(const std::string& name);
    /// Decodes image bytes (PNG, JPEG) and keeps the texture under `key`, replacing an
    /// earlier one. nullptr (and a log line) when they do not decode.
    TexturePtr addImageBytes(const std::string& key, const void* data, size_t size);
    /// Keeps `texture` under `key`.
    void add(const std::string& key, const TexturePtr& texture);
    /// Whether `key` is cached.
    bool has(const std::string& key) const { return textures_.count(key) != 0; }
    /// Forgets `key`; sprites showing it keep their texture.
    void remove(const std::string& key) { textures_.erase(key); }
    /// Forgets everything.
    void clear() { textures_.clear(); }
    /// Empties the cache as a fresh process would have it (tests).
    void resetForTests() { clear(); }

private:
    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine
