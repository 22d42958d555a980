#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

/// Sprite-sheet pictures by frame name, loaded from property-list sheets (the usual
/// "frames" and "metadata" dictionaries, formats 0 to 3, rotated pictures included).
/// Main thread only.
class SpriteFrameCache {
public:
    /// The process's cache.
    static SpriteFrameCache& shared();

    /// Loads every frame of the sheet `plistFile` (an asset name); the texture is the
    /// metadata's texture file beside the sheet, or the sheet's name with ".png". Frames
    /// already known keep their first definition. Returns false (with a log line naming the
    /// file and what is wrong) when the sheet or its texture cannot be read.
    bool addSpriteFramesFromFile(const std::string& plistFile);
    /// The same from the sheet's text, with `texture` as its image. `sourceName` names the
    /// sheet in log lines.
    bool addSpriteFramesFromText(const std::string& plistText, const TexturePtr& texture,
                                 const std::string& sourceName);

    /// The frame named `name`, or nullptr.
    SpriteFramePtr frame(const std::string& name) const;
    bool has(const std::string& name) const { return frames_.count(name) != 0; }
    /// Adds or replaces one frame.
    void add(const std::string& name, const SpriteFramePtr& frame);
    /// The picture of the loaded sheet `plistFile`; nullptr when it is not loaded.
    TexturePtr sheetTexture(const std::string& plistFile) const;
    /// Whether the sheet `plistFile` was loaded.
    bool isSheetLoaded(const std::string& plistFile) const;
    /// Forgets the frames the sheet `plistFile` added and its texture in the texture cache;
    /// sprites showing them keep their frame. A later addSpriteFramesFromFile decodes it anew.
    void removeSheet(const std::string& plistFile);
    /// Forgets every frame and sheet.
    void clear();
    /// Empties the cache as a fresh process would have it (tests).
    void resetForTests() { clear(); }
    size_t size() const { return frames_.size(); }

private:
    struct Sheet {
        std::string file;
        std::string texture;              // its key in the texture cache
        std::vector<std::string> frames;  // the frames it added
    };
    std::unordered_map<std::string, SpriteFramePtr> frames_;
    std::vector<Sheet> sheets_;
    std::vector<std::string>* addedFrames_ = nullptr;  // the sheet being loaded
};

}  // namespace engine
