#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Opened TrueType / OpenType fonts by file and size, with their glyph advances. Font names
/// are resolved through FileSystem::fullPathFor; a name that resolves to nothing falls back
/// to the free CJK font (kFallbackFont) with one log line per name, so Japanese and Chinese
/// text always has glyphs. In a font collection, names of simplified Chinese fonts ("GB",
/// "SC") take the collection's SC face, others its first face. Main thread only.
class FontCache {
public:
    /// The font used when a requested one is missing.
    static constexpr const char* kFallbackFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

    /// The process's cache.
    static FontCache& shared();

    /// The file a font name stands for: the asset it names, else kFallbackFont (logging
    /// "Label: font <name> not found, using <fallback>" the first time).
    std::string resolve(const std::string& name);

    /// The font `name` at `pixelSize` (a design point is a pixel at scale 1), opening it on
    /// first use; nullptr (and a log line) when even the fallback cannot be opened.
    TTF_Font* font(const std::string& name, int pixelSize);

    /// Horizontal advance of `codePoint` in `font`, in pixels (0 for a missing glyph).
    float advance(TTF_Font* font, char32_t codePoint);

    /// Closes every font (tests; labels reopen on their next layout).
    void clear();
    /// Empties the cache as a fresh process would have it (tests).
    void resetForTests() { clear(); }

private:
    FontCache() = default;
    long faceIndexFor(const std::string& name, const std::string& path);
    ~FontCache();
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::string> resolved_;
    std::unordered_map<std::string, long> faceIndices_;
    std::unordered_map<TTF_Font*, std::unordered_map<char32_t, float>> advances_;
};

}  // namespace engine
