/*
 * Opens fonts through SDL_ttf on demand and keeps them, together with their glyph advances, until
 * clear(). font() resolves the name to a file, starts the library, picks a face and then looks for
 * an open font of that size. Fallback choices are remembered too, so a font file added later goes
 * unnoticed until clear(). The cache owns the returned fonts: callers must not close them or use
 * them after clear().
 */
#include "engine/FontCache.h"

#include <SDL_ttf.h>

#include <string>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {
namespace {
bool ensureTtf() {
    // TTF_Init() counts its calls, so returning early keeps repeated lookups from raising that
    // count.
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::error("Label: cannot start the font engine: %s", TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

long FontCache::faceIndexFor(const std::string& name, const std::string& path) {
    // Simplified Chinese font names ("... GB ...") take the SC face of a CJK collection, so
    // Chinese text gets Chinese glyph forms; everything else takes the first face.
    if (name.find("GB") == std::string::npos && name.find("SC") == std::string::npos) return 0;
    auto it = faceIndices_.find(path);
    if (it != faceIndices_.end()) return it->second;
    long chosen = 0;
    // Opened just to count the faces; the size does not matter because only family names are read.
    // The library must already be running, which font() sees to.
    if (TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 12, 0)) {
        const long faces = TTF_FontFaces(probe);
        TTF_CloseFont(probe);
        // The first match past face 0 ends the search; without one, face 0 is used.
        for (long i = 0; i < faces && chosen == 0; ++i) {
            TTF_Font* face = TTF_OpenFontIndex(path.c_str(), 12, i);
            if (!face) continue;
            const char* family = TTF_FontFaceFamilyName(face);
            if (family && std::string(family).find(" SC") != std::string::npos) chosen = i;
            TTF_CloseFont(face);
        }
    }
    // Stored even when the file could not be opened, so it is not probed again.
    faceIndices_[path] = chosen;
    return chosen;
}

FontCache& FontCache::shared() {
    static FontCache* cache = new FontCache();  // lives to the end of the process, past other statics
    return *cache;
}

FontCache::~FontCache() { clear(); }

std::string FontCache::resolve(const std::string& name) {
    // Remembering the result also means a missing font is logged once per name, not on each
    // lookup.
    auto it = resolved_.find(name);
    if (it != resolved_.end()) return it->second;
    std::string path = name.empty() ? std::string() : FileSystem::fullPathFor(name);
    if (name.empty()) {
        // A label made without a font name takes the default one: nothing went wrong.
        path = kFallbackFont;
        Log::debug("Label: no font named, using %s", kFallbackFont);
    } else if (path.empty()) {
        path = kFallbackFont;
        Log::warning("Label: font %s not found, using %s", name.c_str(), kFallbackFont);
    }
    resolved_[name] = path;
    return path;
}

TTF_Font* FontCache::font(const std::string& name, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    const std::string path = resolve(name);
    if (!ensureTtf()) return nullptr;
    const long face = faceIndexFor(name, path);
    // Keyed by file and face instead of by name, so two names that lead to the same face share one
    // open font at a given size.
    const auto key = std::make_pair(path + "#" + std::to_string(face), pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, face);
    if (!font && path != kFallbackFont) {
        Log::error("Label: cannot open font %s: %s; using %s", path.c_str(), TTF_GetError(), kFallbackFont);
        font = TTF_OpenFontIndex(kFallbackFont, pixelSize, 0);
    }
    if (!font) {
        Log::error("Label: cannot open font %s: %s", kFallbackFont, TTF_GetError());
        return nullptr;
    }
    // Layout sums glyph advances; without kerning the rendered lines have exactly that width.
    TTF_SetFontKerning(font, 0);
    // Stored under the requested key even if the fallback was opened, so the failing file is not
    // tried again at this size. If both fail, nothing is stored and the next call tries again.
    fonts_[key] = font;
    return font;
}

float FontCache::advance(TTF_Font* font, char32_t codePoint) {
    // Each size is a separate font object, so keying by pointer keeps the advances of different
    // sizes apart.
    auto& table = advances_[font];
    auto it = table.find(codePoint);
    if (it != table.end()) return it->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, adv = 0;
    float value = 0.0f;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &adv) == 0)
        value = static_cast<float>(adv);
    // A glyph whose metrics cannot be read is stored with width 0 and not asked for again.
    table[codePoint] = value;
    return value;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    // Must go along with the fonts: a font opened later may get the address of a closed one and
    // would inherit its advances.
    advances_.clear();
    resolved_.clear();
    faceIndices_.clear();
}

}  // namespace engine
