/*
 * Turns property-list sprite sheets into SpriteFrames that are looked up by name.
 * addSpriteFramesFromFile() reads the sheet, finds and loads its texture, then passes the text to
 * addSpriteFramesFromText(), which checks each frame and stores it. While that runs, addedFrames_
 * points at the name list of the sheet being loaded, so removeSheet() can later take out just
 * those frames; frames added from text alone belong to no sheet. The XMLElement pointers the
 * helpers pass around are owned by the parsed document and are valid only while it lives.
 */
#include "engine/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Values of one property-list dictionary by key.
std::map<std::string, const XMLElement*> dictionaryEntries(const XMLElement* dict) {
    // A property list writes a dictionary as alternating key and value elements, so the value is
    // the element right after its key. A null dict gives an empty map, a key without text is left
    // out, and a repeated key keeps its last value.
    std::map<std::string, const XMLElement*> out;
    for (const XMLElement* key = dict ? dict->FirstChildElement("key") : nullptr; key;
         key = key->NextSiblingElement("key")) {
        const XMLElement* value = key->NextSiblingElement();
        if (value && key->GetText()) out[key->GetText()] = value;
    }
    return out;
}

// Every number in a text like "{{2,4},{30,40}}", in order.
std::vector<float> numbersIn(const char* text) {
    std::vector<float> out;
    if (!text) return out;
    const char* p = text;
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or dot is no number; stepping over it keeps the loop from standing
            // still.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

const XMLElement* entry(const std::map<std::string, const XMLElement*>& d, const char* key) {
    auto it = d.find(key);
    return it == d.end() ? nullptr : it->second;
}

float numberOf(const std::map<std::string, const XMLElement*>& d, const char* key) {
    const XMLElement* e = entry(d, key);
    return e && e->GetText() ? std::strtof(e->GetText(), nullptr) : 0.0f;
}

// Property lists store a boolean as an empty element named true or false, so the name is tested
// and not the text; a missing key is false.
bool boolOf(const std::map<std::string, const XMLElement*>& d, const char* key) {
    const XMLElement* e = entry(d, key);
    return e && std::string(e->Name()) == "true";
}

bool rectOf(const std::map<std::string, const XMLElement*>& d, const char* key, Rect& out) {
    const XMLElement* e = entry(d, key);
    const auto n = numbersIn(e ? e->GetText() : nullptr);
    // Any other count leaves `out` untouched and is reported to the caller, which rejects the
    // frame.
    if (n.size() != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool pairOf(const std::map<std::string, const XMLElement*>& d, const char* key, float& a, float& b) {
    const XMLElement* e = entry(d, key);
    const auto n = numbersIn(e ? e->GetText() : nullptr);
    if (n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

// Keeps the trailing slash, so a file name can be appended directly: ui/hero.plist gives ui/, and
// hero.plist gives an empty string.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFramePtr SpriteFrameCache::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::add(const std::string& name, const SpriteFramePtr& frame) {
    if (frame) frames_[name] = frame;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plistFile) const {
    return std::any_of(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.file == plistFile; });
}

void SpriteFrameCache::removeSheet(const std::string& plistFile) {
    auto it = std::find_if(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.file == plistFile; });
    if (it == sheets_.end()) return;
    // The frame names and the texture key are read from the sheet's entry, so the entry is erased
    // last.
    for (const std::string& name : it->frames) frames_.erase(name);
    TextureCache::shared().remove(it->texture);
    sheets_.erase(it);
}

TexturePtr SpriteFrameCache::sheetTexture(const std::string& plistFile) const {
    auto it = std::find_if(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.file == plistFile; });
    // has() is asked first because texture() would load the file again after it had left the
    // cache.
    if (it == sheets_.end() || !TextureCache::shared().has(it->texture)) return nullptr;
    return TextureCache::shared().texture(it->texture);
}

void SpriteFrameCache::clear() {
    frames_.clear();
    sheets_.clear();
}

bool SpriteFrameCache::addSpriteFramesFromFile(const std::string& plistFile) {
    if (isSheetLoaded(plistFile)) return true;
    std::string text;
    if (!FileSystem::readFile(plistFile, text)) {
        Log::warning("SpriteFrameCache: sheet not found: %s", plistFile.c_str());
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        Log::error("SpriteFrameCache: %s: not a property list: %s", plistFile.c_str(), doc.ErrorStr());
        return false;
    }
    const auto root = dictionaryEntries(doc.RootElement() ? doc.RootElement()->FirstChildElement("dict") : nullptr);
    std::string textureName;
    if (const XMLElement* meta = entry(root, "metadata")) {
        const auto m = dictionaryEntries(meta);
        // textureFileName wins over realTextureFileName, and an empty value counts as missing.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const XMLElement* e = entry(m, key);
            if (e && e->GetText() && *e->GetText()) {
                textureName = e->GetText();
                break;
            }
        }
    }
    if (textureName.empty()) {
        const size_t dot = plistFile.rfind('.');
        textureName = plistFile.substr(0, dot) + ".png";
        // The folder is cut off because it is put back below: ui/hero.plist becomes ui/hero.png,
        // then hero.png.
        textureName = textureName.substr(directoryOf(textureName).size());
    }
    std::string texturePath = directoryOf(plistFile) + textureName;
    // A name not found beside the sheet may be a full asset name in its own right.
    if (!FileSystem::exists(texturePath) && FileSystem::exists(textureName)) texturePath = textureName;
    TexturePtr texture = TextureCache::shared().texture(texturePath);
    if (!texture) {
        Log::error("SpriteFrameCache: %s: texture %s cannot be loaded", plistFile.c_str(), texturePath.c_str());
        return false;
    }
    Sheet sheet{plistFile, texturePath, {}};
    // This points into a local, so it must be cleared before the sheet is moved or the function
    // returns.
    addedFrames_ = &sheet.frames;
    const bool added = addSpriteFramesFromText(text, texture, plistFile);
    addedFrames_ = nullptr;
    if (!added) return false;
    sheets_.push_back(std::move(sheet));
    return true;
}

bool SpriteFrameCache::addSpriteFramesFromText(const std::string& plistText, const TexturePtr& texture,
                                               const std::string& sourceName) {
    if (!texture) {
        Log::error("SpriteFrameCache: %s: no texture", sourceName.c_str());
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(plistText.data(), plistText.size()) != tinyxml2::XML_SUCCESS) {
        Log::error("SpriteFrameCache: %s: not a property list: %s", sourceName.c_str(), doc.ErrorStr());
        return false;
    }
    const XMLElement* top = doc.RootElement();
    if (top && std::string(top->Name()) == "plist") top = top->FirstChildElement("dict");
    const auto root = dictionaryEntries(top);
    const XMLElement* framesDict = entry(root, "frames");
    if (!framesDict || std::string(framesDict->Name()) != "dict") {
        Log::error("SpriteFrameCache: %s: no \"frames\" dictionary", sourceName.c_str());
        return false;
    }
    int format = 0;
    if (const XMLElement* meta = entry(root, "metadata")) format = static_cast<int>(numberOf(dictionaryEntries(meta), "format"));

    size_t added = 0;
    for (const auto& [name, value] : dictionaryEntries(framesDict)) {
        // The first definition stays, and since the name is not recorded for this sheet, removing
        // the sheet leaves that frame alone.
        if (frames_.count(name)) continue;
        const auto f = dictionaryEntries(value);
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        bool ok = true;
        // The layout follows the keys as well as the format number: format 0 needs a width entry
        // to be read here, otherwise a textureRect entry picks the second form even if the number
        // is not 3, and the rest use frame.
        if (format == 0 && entry(f, "width")) {
            rect = Rect(numberOf(f, "x"), numberOf(f, "y"), numberOf(f, "width"), numberOf(f, "height"));
            offset = Vec2(numberOf(f, "offsetX"), numberOf(f, "offsetY"));
            original = Size(numberOf(f, "originalWidth"), numberOf(f, "originalHeight"));
        } else if (format == 3 || entry(f, "textureRect")) {
            ok = rectOf(f, "textureRect", rect);
            rotated = boolOf(f, "textureRotated");
            pairOf(f, "spriteOffset", offset.x, offset.y);
            // Without a source size the picture counts as untrimmed.
            if (!pairOf(f, "spriteSourceSize", original.width, original.height)) original = rect.size;
        } else {
            ok = rectOf(f, "frame", rect);
            rotated = boolOf(f, "rotated");
            pairOf(f, "offset", offset.x, offset.y);
            if (!pairOf(f, "sourceSize", original.width, original.height)) original = rect.size;
        }
        // rect keeps the upright size, so the bounds check needs the swapped one: a rotated 30x40
        // picture at (2,4) covers 40x30 pixels, up to (42,34).
        const Rect region = rotated ? Rect(rect.origin, Size(rect.size.height, rect.size.width)) : rect;
        if (!ok || rect.size.width <= 0 || rect.size.height <= 0 || region.origin.x < 0 || region.origin.y < 0 ||
            region.maxX() > texture->pixelWidth() || region.maxY() > texture->pixelHeight()) {
            // One bad frame is skipped with a warning; the others still load.
            Log::warning("SpriteFrameCache: %s: frames/%s: bad or out-of-texture rectangle", sourceName.c_str(), name.c_str());
            continue;
        }
        frames_[name] = SpriteFrame::create(texture, name, rect, rotated, offset, original);
        if (addedFrames_) addedFrames_->push_back(name);
        ++added;
    }
    // Success needs at least one new frame, unless the dictionary has no entries.
    return added > 0 || dictionaryEntries(framesDict).empty();
}

}  // namespace engine
