/*
 * Keeps decoded textures in a map by name and hands out shared pointers to them, loading from file
 * on a miss.
 */
#include "engine/TextureCache.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    TexturePtr texture = Texture::fromFile(name);
    // A failed load is not stored, so the next request tries the file again.
    if (texture) textures_[name] = texture;
    return texture;
}

TexturePtr TextureCache::addImageBytes(const std::string& key, const void* data, size_t size) {
    TexturePtr texture = Texture::fromBytes(key, data, size);
    if (texture) textures_[key] = texture;
    return texture;
}

void TextureCache::add(const std::string& key, const TexturePtr& texture) {
    if (texture) textures_[key] = texture;
}

}  // namespace engine
