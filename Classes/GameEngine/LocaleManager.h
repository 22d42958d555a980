#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GameEngine/LocaleDocument.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

/// Chooses the language document, keeps it parsed in memory and answers lookups by member
/// name, optionally walking nested arrays by a path of indices. Lookups never fail
/// outward: they log one line and give the fallback (the default, or the key itself when
/// the default is empty). Lazily created singleton, loaded on first use; main thread.
///
/// Language values (the engine's numbering): 0 English, 1 traditional Chinese, 2 simplified
/// Chinese, 10 Japanese.
class LocaleManager {
public:
    static LocaleManager* getInstance();

    /// The member's string, or the fallback.
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    /// The string at key[i0][i1]...; a member that is a plain string is returned whatever
    /// the indices.
    std::string getString(const std::string& key, const std::vector<int>& indices,
                          const std::string& defaultValue) const;
    /// Number of elements of the array member, 0 (and a log line) otherwise.
    int getStringArraySize(const std::string& key) const;
    /// Number of elements of the nested array key[i0][i1]..., 0 (and a log line) when the
    /// member is missing, the path leaves the arrays or ends on something that is not an
    /// array. Asking the size is how a caller learns whether there is another element
    /// without a lookup past the end, which logs.
    int getStringArraySize(const std::string& key, const std::vector<int>& indices) const;

    /// A new sprite showing the image the member names: a sprite-sheet frame of that name
    /// when fromSpriteSheet, else the image file. nullptr when there is none.
    std::shared_ptr<engine::Sprite> getSprite(const std::string& key, bool fromSpriteSheet) const;
    /// The frame getSprite() would show, or nullptr.
    std::shared_ptr<engine::SpriteFrame> getSpriteFrame(const std::string& key, bool fromSpriteSheet) const;

    /// The host's region number: 0 JP, 1 CN, 2 anything else (from the host bridge).
    int getRegion() const;
    /// The localized name of that region ("TEXT_REGIONS").
    std::string getRegionString() const;
    int getLanguage() const { return language_; }
    /// The localized name of the language value ("TEXT_LANGUAGES").
    std::string getLanguageString() const;
    /// Whether a language value was found in the saved data at construction.
    bool isSpecified() const { return specified_; }

    /// Switches to a supported language value, saves it under "KEY_LANGUAGE" and loads its
    /// document. False (nothing changes) for an unsupported value, or for the current one
    /// once a language was specified.
    bool setLanguage(int language);
    /// Reloads the document named by the saved "SelectLanguage" code and saves the matching
    /// "KEY_LANGUAGE" for the next start; the language value itself is not changed.
    void changeLanguage();
    /// Parses the document of a language value (the Japanese one when its file is missing).
    std::unique_ptr<LocaleDocument> loadDocument(int language) const;

    /// Destroys the singleton so the next getInstance() builds a fresh one (tests).
    static void resetForTests();

private:
    LocaleManager();

    /// Reads and parses the asset `name`; a missing file or a parse error is logged under
    /// `subsystem` with the file (and the offset) and gives an empty document.
    static std::unique_ptr<LocaleDocument> readDocument(const std::string& name, const char* subsystem);

    std::string getStringFromArray(const rapidjson::Value& value, const int* indices, size_t count,
                                   const std::string& fallback) const;
    std::string namedArrayElement(const std::string& key, int index) const;
    /// The member `key` of the document, or nullptr after logging why not (`operation` names
    /// the caller in the line).
    const rapidjson::Value* member(const std::string& key, const char* operation) const;
    /// The same, and the member must be a string.
    const rapidjson::Value* stringMember(const std::string& key, const char* operation) const;

    bool specified_ = false;
    int language_ = 0;
    std::unique_ptr<LocaleDocument> document_;
};
